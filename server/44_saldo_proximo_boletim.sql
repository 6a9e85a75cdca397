-- saldo_proximo_boletim: the heads a bulletin carries to the next one, looked up
-- by company, year, number and slaughter type (a null type on either side
-- counts as 'P'). A missing bulletin gives null, which callers read as 0, and so
-- does one of a company the login user may not see: the lookup runs with its
-- owner's rights, so that it reaches the bulletin by its index and not through
-- every bulletin of the company, as the policy alone would.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.saldo_proximo_boletim(
    p_codigo_empresa double precision, p_ano double precision, p_numero double precision,
    p_tipo_abate text)
RETURNS numeric
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT b.saldo_proximo_boletim
      FROM kolta_pec.boletim_abate b
     WHERE b.codigo_empresa = p_codigo_empresa::numeric
       AND b.ano = p_ano::numeric
       AND b.numero = p_numero::numeric
       AND coalesce(b.tipo_abate, 'P') = upper(coalesce(nullif(btrim(p_tipo_abate), ''), 'P'))
       AND b.codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[]);
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.saldo_proximo_boletim(double precision, double precision,
                                                                  double precision, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.saldo_proximo_boletim(double precision, double precision,
                                                                 double precision, text) TO kolta_user;

-- The same with year and number as the texts of a shown bulletin number
-- ("007/2026" cut in two); a text that is not a number finds nothing.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.saldo_proximo_boletim(
    p_codigo_empresa double precision, p_ano text, p_numero text, p_tipo_abate text)
RETURNS numeric
LANGUAGE sql
STABLE
AS $$
    SELECT pkg_boletim_abate.saldo_proximo_boletim(
               p_codigo_empresa,
               CASE WHEN btrim(p_ano) ~ '^[0-9]{1,4}$' THEN btrim(p_ano)::double precision END,
               CASE WHEN btrim(p_numero) ~ '^[0-9]{1,6}$' THEN btrim(p_numero)::double precision END,
               p_tipo_abate);
$$;
