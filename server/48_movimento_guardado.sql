-- Each bulletin's entries and heads slaughtered, as movimento_boletins works
-- them out, kept so that the register of a year reads 365 rows instead of a
-- year of purchases.
--
-- A kept row stands while its bulletin keeps the company, day, type, group and
-- grouping it was worked out for, and nothing its day's figures come from has
-- changed since. Every write to those sources notes the days it touches in
-- alteracao_movimento; a noted day's rows do not stand until they are worked
-- out again, and '-infinity' notes every day (a register the figures depend
-- on changed). The note is taken away only by the statement that works the
-- day out again, so a write that commits while that statement runs leaves its
-- note behind it: a kept row is never newer than what it was worked out from.
-- Writes made with triggers off (session_replication_role = replica) are not
-- noted: whoever loads that way notes '-infinity' itself.

CREATE TABLE IF NOT EXISTS kolta_pec.movimento_boletim (
    id_boletim_abate   numeric(12)  NOT NULL,
    codigo_empresa     numeric(6)   NOT NULL,
    data               date         NOT NULL,
    tipo_abate         varchar(1)   NOT NULL,
    id_grupo_especie   numeric(6)   NOT NULL,
    agrupado           numeric(1)   NOT NULL,
    entrada_mesma_uf   numeric      NOT NULL,
    entrada_outras_uf  numeric      NOT NULL,
    qtde_abatida       numeric      NOT NULL,
    CONSTRAINT movimento_boletim_pk PRIMARY KEY (id_boletim_abate),
    CONSTRAINT movimento_boletim_boletim_fk FOREIGN KEY (id_boletim_abate)
        REFERENCES kolta_pec.boletim_abate (id_boletim_abate) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS movimento_boletim_data_ix ON kolta_pec.movimento_boletim (data);
COMMENT ON TABLE kolta_pec.movimento_boletim IS 'Movimento de gado guardado por boletim';

-- One row per day and writing transaction: writers never wait for each other.
CREATE TABLE IF NOT EXISTS kolta_pec.alteracao_movimento (
    dia        date  NOT NULL,
    transacao  xid8  NOT NULL DEFAULT pg_catalog.pg_current_xact_id(),
    CONSTRAINT alteracao_movimento_pk PRIMARY KEY (dia, transacao)
);
COMMENT ON TABLE kolta_pec.alteracao_movimento IS 'Dias com movimento de gado alterado';

CALL kolta.aplica_politica('kolta_pec.movimento_boletim', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');

-- Whoever writes the purchases notes the days; only the routines below take
-- notes away and keep figures, so nobody can make a stale row stand.
GRANT SELECT ON kolta_pec.movimento_boletim, kolta_pec.alteracao_movimento TO kolta_user;
GRANT INSERT ON kolta_pec.alteracao_movimento TO PUBLIC;

-- Notes the days a statement's rows touch. TG_ARGV[0] says how a row of the
-- table reaches its days: directly, through its order (entries are counted on
-- the order's slaughter day; an order's settlements also reach their entry
-- invoices' days), or through its entry invoice, settlement or lot.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.anota_alteracao_movimento()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_linhas text := CASE TG_OP WHEN 'INSERT' THEN 'SELECT * FROM novas'
                                WHEN 'DELETE' THEN 'SELECT * FROM antigas'
                                ELSE 'SELECT * FROM novas UNION ALL SELECT * FROM antigas' END;
    -- from settlements (x.id_acerto) to their entry invoices' days
    v_acertos CONSTANT text :=
        ' JOIN kolta_pec.acerto_nota_fiscal f ON f.id_acerto = x.id_acerto'
        ' JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = f.sequencial_nota_entrada';
    v_dias text;
BEGIN
    v_dias := CASE TG_ARGV[0]
        WHEN 'ordem' THEN
            'SELECT x.data_abate FROM (%1$s) x'
            ' UNION SELECT CAST(n.data_emissao AS date) FROM (%1$s) o'
            ' JOIN kolta_pec.acerto x ON x.id_ordem_compra_gado = o.id_ordem_compra_gado' || v_acertos
        WHEN 'filha_ordem' THEN
            'SELECT o.data_abate FROM (%1$s) x'
            ' JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = x.id_ordem_compra_gado'
        WHEN 'filha_nfp' THEN
            'SELECT o.data_abate FROM (%1$s) x'
            ' JOIN kolta_pec.nota_fiscal_produtor p ON p.id_nota_fiscal_produtor = x.id_nota_fiscal_produtor'
            ' JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = p.id_ordem_compra_gado'
        WHEN 'nota' THEN
            'SELECT CAST(x.data_emissao AS date) FROM (%1$s) x'
        WHEN 'filha_nota' THEN
            'SELECT CAST(n.data_emissao AS date) FROM (%1$s) x'
            ' JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada'
        WHEN 'acerto' THEN
            'SELECT CAST(n.data_emissao AS date) FROM (%1$s) x' || v_acertos
        WHEN 'lote' THEN
            'SELECT CAST(n.data_emissao AS date) FROM (%1$s) l'
            ' JOIN kolta_pec.acerto_lote x ON x.id_lote_abate = l.id_lote_abate' || v_acertos
        END;
    IF v_dias IS NULL THEN
        RAISE EXCEPTION 'anota_alteracao_movimento: tipo de tabela desconhecido: %', TG_ARGV[0];
    END IF;
    EXECUTE format('INSERT INTO kolta_pec.alteracao_movimento (dia)'
                   ' SELECT DISTINCT d.dia FROM (' || v_dias || ') d(dia) WHERE d.dia IS NOT NULL'
                   ' ON CONFLICT DO NOTHING', v_linhas);
    RETURN NULL;
END;
$$;

-- A register the figures of every day depend on changed, or a source table
-- was emptied.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.anota_alteracao_geral()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    INSERT INTO kolta_pec.alteracao_movimento (dia) VALUES ('-infinity') ON CONFLICT DO NOTHING;
    RETURN NULL;
END;
$$;

-- Made or brought up to date, so that loading this file again is harmless.
CREATE OR REPLACE PROCEDURE kolta.anota_movimento_em(p_tabela regclass, p_como text)
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
DECLARE
    v_evento text;
BEGIN
    FOREACH v_evento IN ARRAY ARRAY['INSERT', 'UPDATE', 'DELETE'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s',
                       'anota_movimento_' || lower(v_evento), p_tabela);
        EXECUTE format('CREATE TRIGGER %I AFTER %s ON %s REFERENCING %s FOR EACH STATEMENT'
                       ' EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_movimento(%L)',
                       'anota_movimento_' || lower(v_evento), v_evento, p_tabela,
                       CASE v_evento WHEN 'INSERT' THEN 'NEW TABLE AS novas'
                                     WHEN 'DELETE' THEN 'OLD TABLE AS antigas'
                                     ELSE 'OLD TABLE AS antigas NEW TABLE AS novas' END,
                       p_como);
    END LOOP;
    EXECUTE format('DROP TRIGGER IF EXISTS anota_movimento_truncate ON %s', p_tabela);
    EXECUTE format('CREATE TRIGGER anota_movimento_truncate AFTER TRUNCATE ON %s FOR EACH STATEMENT'
                   ' EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_geral()', p_tabela);
END;
$$;

CREATE OR REPLACE PROCEDURE kolta.anota_movimento_geral_em(p_tabela regclass, p_colunas text)
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
SET client_min_messages = warning
AS $$
BEGIN
    EXECUTE format('DROP TRIGGER IF EXISTS anota_movimento_geral ON %s', p_tabela);
    EXECUTE format('CREATE TRIGGER anota_movimento_geral AFTER UPDATE OF %s OR DELETE OR TRUNCATE ON %s'
                   ' FOR EACH STATEMENT EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_geral()',
                   p_colunas, p_tabela);
END;
$$;
REVOKE EXECUTE ON PROCEDURE kolta.anota_movimento_em(regclass, text) FROM PUBLIC;
REVOKE EXECUTE ON PROCEDURE kolta.anota_movimento_geral_em(regclass, text) FROM PUBLIC;

CALL kolta.anota_movimento_em('kolta_pec.ordem_compra_gado', 'ordem');
CALL kolta.anota_movimento_em('kolta_pec.recebimento_gado', 'filha_ordem');
CALL kolta.anota_movimento_em('kolta_pec.nota_fiscal_produtor', 'filha_ordem');
CALL kolta.anota_movimento_em('kolta_pec.item_nota_fiscal_produtor', 'filha_nfp');
CALL kolta.anota_movimento_em('kolta_mat.nota_entrada', 'nota');
CALL kolta.anota_movimento_em('kolta_pec.item_especie_nota', 'filha_nota');
CALL kolta.anota_movimento_em('kolta_pec.acerto_nota_fiscal', 'filha_nota');
CALL kolta.anota_movimento_em('kolta_pec.acerto', 'acerto');
CALL kolta.anota_movimento_em('kolta_pec.acerto_lote', 'acerto');
CALL kolta.anota_movimento_em('kolta_pec.lote_abate', 'lote');
CALL kolta.anota_movimento_em('kolta_pec.lote_abate_preco', 'lote');

-- Where a farm, a supplier's producer and a species belong, and the company's
-- state, decide every day's figures.
CALL kolta.anota_movimento_geral_em('kolta_pec.propriedade_rural', 'cep');
CALL kolta.anota_movimento_geral_em('kolta_fin.cep', 'codigo_cidade');
CALL kolta.anota_movimento_geral_em('kolta_fin.cidade', 'uf');
CALL kolta.anota_movimento_geral_em('kolta_pec.especie_gado', 'id_grupo_especie, descricao');
CALL kolta.anota_movimento_geral_em('kolta_pec.grupo_especie', 'descricao');
CALL kolta.anota_movimento_geral_em('kolta_mat.fornecedor', 'id_entidade');
CALL kolta.anota_movimento_geral_em('kolta_ven.entidade', 'regime_especial');
CALL kolta.anota_movimento_geral_em('kolta_fis.empresa', 'uf');

-- The kept rows that stand: their bulletin is as it was worked out for, and no
-- note speaks for their day; with the bulletin's own exits, which are not kept.
-- Read with the reader's rights and row policies.
CREATE OR REPLACE VIEW kolta_pec.movimento_boletim_valido WITH (security_invoker = true) AS
SELECT m.*,
       coalesce(ba.qtde_saida_empe, 0) + coalesce(ba.quantidade_saida1, 0)
           + coalesce(ba.quantidade_saida2, 0) AS saidas_informadas
  FROM kolta_pec.movimento_boletim m
  JOIN kolta_pec.boletim_abate ba
    ON ba.id_boletim_abate = m.id_boletim_abate
   AND ba.codigo_empresa = m.codigo_empresa
   AND ba.data = m.data
   AND coalesce(ba.tipo_abate, 'P') = m.tipo_abate
   AND ba.id_grupo_especie = m.id_grupo_especie
   AND coalesce(ba.agrupado_grupo_especie, 1) = m.agrupado
 WHERE NOT EXISTS (SELECT 1 FROM kolta_pec.alteracao_movimento a WHERE a.dia IN (m.data, '-infinity'));
GRANT SELECT ON kolta_pec.movimento_boletim_valido TO kolta_user;

-- The movement of a set of bulletins, as movimento_boletins returns it: from
-- the kept rows that stand, worked out from the purchases for the others.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.movimento_guardado(p_boletins numeric[])
RETURNS TABLE (id_boletim_abate numeric, entrada_mesma_uf numeric, entrada_outras_uf numeric,
               soma_entradas numeric, qtde_abatida numeric, soma_saidas numeric)
LANGUAGE sql
STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    WITH guardado AS MATERIALIZED (
            SELECT m.*
              FROM kolta_pec.movimento_boletim_valido m
             WHERE m.id_boletim_abate = ANY (p_boletins))
    SELECT g.id_boletim_abate, g.entrada_mesma_uf, g.entrada_outras_uf,
           g.entrada_mesma_uf + g.entrada_outras_uf, g.qtde_abatida, g.saidas_informadas + g.qtde_abatida
      FROM guardado g
    UNION ALL
    SELECT c.*
      FROM pkg_boletim_abate.movimento_boletins(
               ARRAY(SELECT x.id FROM unnest(p_boletins) x(id)
                      WHERE x.id NOT IN (SELECT g.id_boletim_abate FROM guardado g))) c;
$$;

-- Works out and keeps the movement of those of a set of bulletins that have
-- no standing kept row, in one statement: the notes of their days are taken
-- away as the figures are worked out under the same snapshot, and the other
-- kept rows of those days (or of every day, for a general note) are dropped,
-- since the notes taken away spoke for them too. Runs with its owner's rights:
-- the module's role only reads the kept rows and the notes.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.guarda_movimento(p_boletins numeric[])
RETURNS void
LANGUAGE sql
VOLATILE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    WITH pedidos AS MATERIALIZED (
            SELECT ba.id_boletim_abate, ba.codigo_empresa, ba.data, coalesce(ba.tipo_abate, 'P') AS tipo_abate,
                   ba.id_grupo_especie, coalesce(ba.agrupado_grupo_especie, 1) AS agrupado
              FROM kolta_pec.boletim_abate ba
             WHERE ba.id_boletim_abate = ANY (p_boletins)
               AND NOT EXISTS (SELECT 1 FROM kolta_pec.movimento_boletim_valido m
                                WHERE m.id_boletim_abate = ba.id_boletim_abate)),
         notas AS (
            DELETE FROM kolta_pec.alteracao_movimento a
             WHERE a.dia IN (SELECT p.data FROM pedidos p)
                OR (a.dia = '-infinity' AND EXISTS (SELECT 1 FROM pedidos))
            RETURNING a.dia),
         descartados AS (
            DELETE FROM kolta_pec.movimento_boletim m
             WHERE (m.data IN (SELECT n.dia FROM notas n)
                    OR EXISTS (SELECT 1 FROM notas n WHERE n.dia = '-infinity'))
               AND m.id_boletim_abate NOT IN (SELECT p.id_boletim_abate FROM pedidos p))
    INSERT INTO kolta_pec.movimento_boletim AS m
           (id_boletim_abate, codigo_empresa, data, tipo_abate, id_grupo_especie, agrupado,
            entrada_mesma_uf, entrada_outras_uf, qtde_abatida)
    SELECT p.id_boletim_abate, p.codigo_empresa, p.data, p.tipo_abate, p.id_grupo_especie, p.agrupado,
           c.entrada_mesma_uf, c.entrada_outras_uf, c.qtde_abatida
      FROM pedidos p
      JOIN pkg_boletim_abate.movimento_boletins(ARRAY(SELECT p2.id_boletim_abate FROM pedidos p2)) c
        ON c.id_boletim_abate = p.id_boletim_abate
    ON CONFLICT (id_boletim_abate) DO UPDATE
       SET codigo_empresa = excluded.codigo_empresa, data = excluded.data,
           tipo_abate = excluded.tipo_abate, id_grupo_especie = excluded.id_grupo_especie,
           agrupado = excluded.agrupado, entrada_mesma_uf = excluded.entrada_mesma_uf,
           entrada_outras_uf = excluded.entrada_outras_uf, qtde_abatida = excluded.qtde_abatida;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.guarda_movimento(numeric[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.guarda_movimento(numeric[]) TO kolta_user;
