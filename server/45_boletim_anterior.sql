-- boletim_anterior: the bulletin whose carried balance opens a bulletin. It is
-- the latest bulletin before it in (data, id_boletim_abate) order of the same
-- company, species group and slaughter type (a null type counts as 'P'), in any
-- year. Numbers are no guide: a day's species groups share one number series,
-- numbering restarts every year, and a day may be generated after a later one.
-- Null when there is none (the bulletin opens with 0) or the bulletin does not
-- exist; refused when the user may not see the bulletin's company. Runs with
-- its owner's rights, so that the bulletin is reached by its key and not through
-- every bulletin the company policies let by.

-- The lookup walks this index backwards from the bulletin: one probe per call.
CREATE INDEX IF NOT EXISTS boletim_abate_sequencia_ix
    ON kolta_pec.boletim_abate (codigo_empresa, id_grupo_especie, (coalesce(tipo_abate, 'P')),
                                data, id_boletim_abate);

CREATE OR REPLACE FUNCTION pkg_boletim_abate.boletim_anterior(p_boletim_abate double precision)
RETURNS numeric
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    b kolta_pec.boletim_abate%ROWTYPE;
    v_anterior numeric;
BEGIN
    SELECT * INTO b
      FROM kolta_pec.boletim_abate
     WHERE id_boletim_abate = p_boletim_abate::numeric;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(b.codigo_empresa);

    SELECT a.id_boletim_abate INTO v_anterior
      FROM kolta_pec.boletim_abate a
     WHERE a.codigo_empresa = b.codigo_empresa
       AND a.id_grupo_especie = b.id_grupo_especie
       AND coalesce(a.tipo_abate, 'P') = coalesce(b.tipo_abate, 'P')
       AND (a.data, a.id_boletim_abate) < (b.data, b.id_boletim_abate)
     ORDER BY a.codigo_empresa DESC, a.id_grupo_especie DESC, coalesce(a.tipo_abate, 'P') DESC,
              a.data DESC, a.id_boletim_abate DESC
     LIMIT 1;
    RETURN v_anterior;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.boletim_anterior(double precision) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.boletim_anterior(double precision) TO kolta_user;
