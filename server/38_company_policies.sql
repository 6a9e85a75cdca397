-- Row-level security: a login user reads and writes only the rows of the
-- companies it may work with (kolta.usuario_empresa, as kolta.permissao_empresa
-- answers), on the bulletin, its certificates and report lines, and the
-- company-keyed tables the module reads. The owner (who loads the schema and
-- runs the history tools) is not bound; the module's role is.

-- The login user's companies, read once per statement by the policies; safe in
-- parallel workers, so that a policy-bound scan may use them as the owner's does.
CREATE OR REPLACE FUNCTION kolta.empresas_permitidas()
RETURNS numeric[]
LANGUAGE sql
STABLE
PARALLEL SAFE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce(array_agg(u.codigo_empresa), '{}')
      FROM kolta.usuario_empresa u
     WHERE u.usuario = session_user;
$$;
REVOKE EXECUTE ON FUNCTION kolta.empresas_permitidas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kolta.empresas_permitidas() TO kolta_user;

-- No comparison of the catalog is marked leakproof here: the planner would
-- then read a column's statistics for a login the policies bind, and its
-- estimates would tell another company's values. A database loaded before
-- gets the built-in marks back.
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) NOT LEAKPROOF;
ALTER FUNCTION pg_catalog.date(timestamp without time zone) NOT LEAKPROOF;
-- Below a policy, then, a numeric key reaches no index: the bulletin routines
-- that read a day by its keys run with their owner's rights instead, and check
-- the company themselves (gera_boletins_dia, linhas_boletim and the others
-- marked SECURITY DEFINER).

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
-- A bulletin's certificates and report lines carry its company (09_boletim_abate.sql).
CALL kolta.aplica_politica('kolta_pec.boletim_abate_certificado', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.rel_boletim_abate', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');
CALL kolta.aplica_politica('kolta_pec.rel_demonstrativo_icms', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');

-- Before those rows carried the company, each was looked up through its bulletin.
DROP POLICY IF EXISTS boletim_permitido ON kolta_pec.boletim_abate_certificado;
DROP POLICY IF EXISTS boletim_permitido ON kolta_pec.rel_boletim_abate;
DROP POLICY IF EXISTS boletim_permitido ON kolta_pec.rel_demonstrativo_icms;
DROP FUNCTION IF EXISTS kolta.boletim_permitido(numeric);
