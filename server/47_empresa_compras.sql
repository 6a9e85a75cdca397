-- The purchase rows below an order or an entry invoice, and a bulletin's
-- certificates and report lines, carry the company of the row they hang on in
-- codigo_empresa, where the company policies read it: one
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
    v_empresa   numeric;
    v_restricao name;
BEGIN
    EXECUTE format('SELECT p.codigo_empresa FROM %s p WHERE p.%I = ($1).%I FOR SHARE',
                   TG_ARGV[0], TG_ARGV[1], TG_ARGV[1])
       INTO v_empresa
      USING NEW;
    -- Told as the foreign key would tell it, had it had the chance to run first:
    -- the error translation names the column and the register.
    IF v_empresa IS NULL THEN
        SELECT c.conname INTO v_restricao
          FROM pg_catalog.pg_constraint c
          JOIN pg_catalog.pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
         WHERE c.conrelid = TG_RELID AND c.contype = 'f' AND c.confrelid = TG_ARGV[0]::regclass
           AND cardinality(c.conkey) = 1 AND a.attname = TG_ARGV[1]
         LIMIT 1;
    END IF;
    IF v_restricao IS NOT NULL THEN
        RAISE EXCEPTION 'insert or update on table "%" violates foreign key constraint "%"', TG_TABLE_NAME, v_restricao
            USING ERRCODE = 'foreign_key_violation', CONSTRAINT = v_restricao,
                  SCHEMA = TG_TABLE_SCHEMA, TABLE = TG_TABLE_NAME,
                  DETAIL = format('Key (%s)=(%s) is not present in table "%s".', TG_ARGV[1],
                                  coalesce(to_jsonb(NEW) ->> TG_ARGV[1], 'null'), split_part(TG_ARGV[0], '.', 2));
    END IF;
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
      (11, 'kolta_mat.tributacao_entrada',       'kolta_mat.nota_entrada',         'sequencial_nota_entrada'),
      (12, 'kolta_pec.boletim_abate_certificado', 'kolta_pec.boletim_abate',       'id_boletim_abate'),
      (13, 'kolta_pec.rel_boletim_abate',        'kolta_pec.boletim_abate',        'id_boletim_abate'),
      (14, 'kolta_pec.rel_demonstrativo_icms',   'kolta_pec.boletim_abate',        'id_boletim_abate')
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

-- A settlement and the entry invoices it links belong to one company, or the
-- two would show different halves of one settlement. Moving an order (which its
-- settlements and their links follow) or an invoice to another company must move
-- the other side in the same transaction: checked at the commit, so that both
-- sides can be moved one after the other, and the commit is refused otherwise.
-- The link's current row is read again, since a later statement may have moved it.
CREATE OR REPLACE FUNCTION kolta.verifica_empresa_acerto_nota()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_acerto numeric;
    v_nota   numeric;
    v_chave  numeric;
BEGIN
    -- On a link, that link; on an invoice, each link of the invoice.
    IF TG_TABLE_NAME = 'acerto_nota_fiscal' THEN
        v_chave := NEW.id_acerto;
    END IF;
    SELECT f.id_acerto, f.sequencial_nota_entrada
      INTO v_acerto, v_nota
      FROM kolta_pec.acerto_nota_fiscal f
     WHERE f.sequencial_nota_entrada = NEW.sequencial_nota_entrada
       AND (v_chave IS NULL OR f.id_acerto = v_chave)
       AND NOT EXISTS (SELECT 1
                         FROM kolta_mat.nota_entrada n
                        WHERE n.sequencial_nota_entrada = f.sequencial_nota_entrada
                          AND n.codigo_empresa = f.codigo_empresa)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'O acerto % e a nota de entrada % são de empresas diferentes.', v_acerto, v_nota
            USING ERRCODE = 'integrity_constraint_violation',
                  HINT = 'Mude a empresa do pedido e a das notas do acerto na mesma transação.';
    END IF;
    RETURN NULL;
END;
$$;

SET client_min_messages = warning;
DROP TRIGGER IF EXISTS acerto_nota_fiscal_mesma_empresa ON kolta_pec.acerto_nota_fiscal;
CREATE CONSTRAINT TRIGGER acerto_nota_fiscal_mesma_empresa
    AFTER INSERT OR UPDATE ON kolta_pec.acerto_nota_fiscal
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION kolta.verifica_empresa_acerto_nota();
DROP TRIGGER IF EXISTS nota_entrada_mesma_empresa_acertos ON kolta_mat.nota_entrada;
CREATE CONSTRAINT TRIGGER nota_entrada_mesma_empresa_acertos
    AFTER UPDATE OF codigo_empresa ON kolta_mat.nota_entrada
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION kolta.verifica_empresa_acerto_nota();
