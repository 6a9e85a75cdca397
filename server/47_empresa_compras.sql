-- The purchase rows below an order or an entry invoice carry the company of the
-- row they hang on in codigo_empresa, where the company policies read it: one
-- comparison per row instead of a lookup of the parent. The company is taken
-- from the parent on every insert and on every change of the parent's key (or
-- of the column itself, so it cannot be set by hand), and a parent's changed
-- company is carried down to its children, and by their triggers to theirs.
-- Bulk loaders that run with session_replication_role = replica skip these
-- triggers and fill the column themselves.

-- Sets NEW.codigo_empresa from the parent table TG_ARGV[0], found by the key
-- column TG_ARGV[1], which parent and child name alike. The parent is read
-- FOR SHARE: while another transaction changes its company, the new row waits
-- and then takes the committed company, which the change's own carrying down
-- could not reach.
CREATE OR REPLACE FUNCTION kolta.empresa_do_pai()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_empresa numeric;
BEGIN
    EXECUTE format('SELECT p.codigo_empresa FROM %s p WHERE p.%I = ($1).%I FOR SHARE',
                   TG_ARGV[0], TG_ARGV[1], TG_ARGV[1])
       INTO v_empresa
      USING NEW;
    IF v_empresa IS NULL THEN
        RAISE EXCEPTION 'Registro de % não encontrado para %.%: % = %.',
                        TG_ARGV[0], TG_TABLE_SCHEMA, TG_TABLE_NAME, TG_ARGV[1],
                        coalesce(to_jsonb(NEW) ->> TG_ARGV[1], 'nulo')
              USING ERRCODE = 'foreign_key_violation';
    END IF;
    NEW.codigo_empresa := v_empresa;
    RETURN NEW;
END;
$$;

-- After a parent row's company changed: the child table TG_ARGV[0], whose key
-- column TG_ARGV[1] names the parent, takes the new company.
CREATE OR REPLACE FUNCTION kolta.empresa_aos_filhos()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    EXECUTE format('UPDATE %s f SET codigo_empresa = ($1).codigo_empresa WHERE f.%I = ($1).%I',
                   TG_ARGV[0], TG_ARGV[1], TG_ARGV[1])
      USING NEW;
    RETURN NULL;
END;
$$;

-- Each child with its parent and key, parents before their children. A
-- database made before the column existed has it filled here once, set-based
-- and before the triggers, and then required.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES
      (1, 'kolta_pec.item_ordem_compra_gado',    'kolta_pec.ordem_compra_gado',    'id_ordem_compra_gado'),
      (2, 'kolta_pec.recebimento_gado',          'kolta_pec.ordem_compra_gado',    'id_ordem_compra_gado'),
      (3, 'kolta_pec.nota_fiscal_produtor',      'kolta_pec.ordem_compra_gado',    'id_ordem_compra_gado'),
      (4, 'kolta_pec.item_nota_fiscal_produtor', 'kolta_pec.nota_fiscal_produtor', 'id_nota_fiscal_produtor'),
      (5, 'kolta_pec.acerto',                    'kolta_pec.ordem_compra_gado',    'id_ordem_compra_gado'),
      (6, 'kolta_pec.acerto_nota_fiscal',        'kolta_pec.acerto',               'id_acerto'),
      (7, 'kolta_pec.lote_abate',                'kolta_pec.ordem_compra_gado',    'id_ordem_compra_gado'),
      (8, 'kolta_pec.acerto_lote',               'kolta_pec.acerto',               'id_acerto'),
      (9, 'kolta_pec.lote_abate_preco',          'kolta_pec.lote_abate',           'id_lote_abate'),
      (10, 'kolta_pec.item_especie_nota',        'kolta_mat.nota_entrada',         'sequencial_nota_entrada'),
      (11, 'kolta_mat.tributacao_entrada',       'kolta_mat.nota_entrada',         'sequencial_nota_entrada')
             ) AS t (ordem, filho, pai, chave)
             ORDER BY ordem
    LOOP
        IF NOT (SELECT a.attnotnull
                  FROM pg_catalog.pg_attribute a
                 WHERE a.attrelid = r.filho::regclass AND a.attname = 'codigo_empresa') THEN
            EXECUTE format('UPDATE %s f SET codigo_empresa = p.codigo_empresa FROM %s p'
                           ' WHERE p.%I = f.%I AND f.codigo_empresa IS NULL',
                           r.filho, r.pai, r.chave, r.chave);
            EXECUTE format('ALTER TABLE %s ALTER COLUMN codigo_empresa SET NOT NULL', r.filho);
        END IF;
        EXECUTE format('CREATE OR REPLACE TRIGGER empresa_do_pai'
                       ' BEFORE INSERT OR UPDATE OF %I, codigo_empresa ON %s'
                       ' FOR EACH ROW EXECUTE FUNCTION kolta.empresa_do_pai(%L, %L)',
                       r.chave, r.filho, r.pai, r.chave);
        -- Any update, not only of the column: a company set by a child's own
        -- trigger after a change of its key counts too.
        EXECUTE format('CREATE OR REPLACE TRIGGER %I'
                       ' AFTER UPDATE ON %s'
                       ' FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)'
                       ' EXECUTE FUNCTION kolta.empresa_aos_filhos(%L, %L)',
                       'empresa_para_' || split_part(r.filho, '.', 2), r.pai, r.filho, r.chave);
    END LOOP;
END;
$$;
