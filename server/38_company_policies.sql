-- Row-level security: a login user reads and writes only the rows of the
-- companies it may work with (kolta.usuario_empresa, as kolta.permissao_empresa
-- answers), on the bulletin, its certificates and report lines, and the
-- company-keyed tables the module reads. The owner (who loads the schema and
-- runs the history tools) is not bound; the module's role is.

-- The login user's companies, read once per statement by the policies.
CREATE OR REPLACE FUNCTION kolta.empresas_permitidas()
RETURNS numeric[]
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce(array_agg(u.codigo_empresa), '{}')
      FROM kolta.usuario_empresa u
     WHERE u.usuario = session_user;
$$;
REVOKE EXECUTE ON FUNCTION kolta.empresas_permitidas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kolta.empresas_permitidas() TO kolta_user;

-- Whether a bulletin exists and is of one of the login user's companies; the
-- rows that hang on a bulletin follow it.
CREATE OR REPLACE FUNCTION kolta.boletim_permitido(p_id_boletim_abate numeric)
RETURNS boolean
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT EXISTS (SELECT 1
                     FROM kolta_pec.boletim_abate b
                     JOIN kolta.usuario_empresa u ON u.codigo_empresa = b.codigo_empresa
                    WHERE b.id_boletim_abate = p_id_boletim_abate
                      AND u.usuario = session_user);
$$;
REVOKE EXECUTE ON FUNCTION kolta.boletim_permitido(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kolta.boletim_permitido(numeric) TO kolta_user;

-- A policy makes the planner keep any comparison that is not marked leakproof
-- behind it, so it could no longer reach a row by an index on a numeric key or
-- on the issue day of an entry invoice: every lookup would read the whole
-- table. These comparisons and the cast to a day tell nothing about their
-- arguments but the result. pg_proc belongs to each database: this holds for
-- this database only, and a superuser loads it.
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.date(timestamp without time zone) LEAKPROOF;

-- Made or brought up to date, so that loading this file again is harmless.
CREATE OR REPLACE PROCEDURE kolta.aplica_politica(p_tabela regclass, p_nome text, p_regra text)
LANGUAGE plpgsql
AS $$
BEGIN
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_tabela);
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_policy p
                WHERE p.polrelid = p_tabela AND p.polname = p_nome) THEN
        EXECUTE format('ALTER POLICY %I ON %s USING (%s) WITH CHECK (%s)', p_nome, p_tabela, p_regra, p_regra);
    ELSE
        EXECUTE format('CREATE POLICY %I ON %s USING (%s) WITH CHECK (%s)', p_nome, p_tabela, p_regra, p_regra);
    END IF;
END;
$$;

CALL kolta.aplica_politica('kolta_fis.empresa', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.parametros', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.boletim_abate', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.ordem_compra_gado', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_mat.nota_entrada', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
-- The rows below an order or an entry invoice carry its company (47_empresa_compras.sql).
CALL kolta.aplica_politica('kolta_pec.item_ordem_compra_gado', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.recebimento_gado', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.nota_fiscal_produtor', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.item_nota_fiscal_produtor', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.acerto', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.acerto_nota_fiscal', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.lote_abate', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.acerto_lote', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.lote_abate_preco', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.item_especie_nota', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_mat.tributacao_entrada', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.boletim_abate_certificado', 'boletim_permitido',
    'kolta.boletim_permitido(id_boletim_abate)');
CALL kolta.aplica_politica('kolta_pec.rel_boletim_abate', 'boletim_permitido',
    'kolta.boletim_permitido(id_boletim_abate)');
CALL kolta.aplica_politica('kolta_pec.rel_demonstrativo_icms', 'boletim_permitido',
    'kolta.boletim_permitido(id_boletim_abate)');
