-- Each bulletin's entries and heads slaughtered, as movimento_boletins works
-- them out, kept so that the register of a year reads 365 rows instead of a
-- year of purchases.
--
-- A kept row stands while its bulletin keeps the company, day, type, group and
-- grouping it was worked out for, and nothing its day's figures come from has
-- changed since. Every write to those sources notes the company and days it
-- touches in alteracao_movimento; a noted day's rows do not stand until they
-- are worked out again, and '-infinity' notes every day of a company (a
-- register the figures depend on changed). Only the noting triggers write
-- notes, and only guarda_movimento takes them away, under the day's lock and
-- with a snapshot taken once it holds it (see there): a kept row is never
-- older than what any committed listing saw. Writes made with triggers off
-- (session_replication_role = replica) are not noted: whoever loads that way
-- notes '-infinity' for every company itself.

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
CREATE INDEX IF NOT EXISTS movimento_boletim_dia_ix ON kolta_pec.movimento_boletim (codigo_empresa, data);
COMMENT ON TABLE kolta_pec.movimento_boletim IS 'Movimento de gado guardado por boletim';

-- One row per company, day and writing transaction: writers never wait for each other.
CREATE TABLE IF NOT EXISTS kolta_pec.alteracao_movimento (
    codigo_empresa  numeric(6)  NOT NULL,
    dia             date        NOT NULL,
    transacao       xid8        NOT NULL DEFAULT pg_catalog.pg_current_xact_id(),
    CONSTRAINT alteracao_movimento_pk PRIMARY KEY (codigo_empresa, dia, transacao)
);
COMMENT ON TABLE kolta_pec.alteracao_movimento IS 'Dias com movimento de gado alterado, por empresa';

CALL kolta.aplica_politica('kolta_pec.movimento_boletim', 'empresa_permitida',
    'codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])');

-- Read by the module's role; written only by the owner-rights routines below,
-- so nobody can make a stale row stand or keep a note's lock.
GRANT SELECT ON kolta_pec.movimento_boletim, kolta_pec.alteracao_movimento TO kolta_user;

-- Notes the companies and days a statement's rows touch. The table says how a
-- row reaches its days: directly, through its order (entries are counted on
-- the order's slaughter day; an order's settlements also reach their entry
-- invoices' days), or through its entry invoice, settlement or lot. An entry
-- invoice's day is noted for its own company and for those of the orders it
-- settles, whose bulletins count it. Runs with its owner's rights, since only
-- these triggers write notes, and only on the tables it was made for.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.anota_alteracao_movimento()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_linhas text := CASE TG_OP WHEN 'INSERT' THEN 'SELECT * FROM novas'
                                WHEN 'DELETE' THEN 'SELECT * FROM antigas'
                                ELSE 'SELECT * FROM novas UNION ALL SELECT * FROM antigas' END;
    -- from settlements (x.id_acerto) to their entry invoices (n)
    v_acertos CONSTANT text :=
        ' JOIN kolta_pec.acerto_nota_fiscal f ON f.id_acerto = x.id_acerto'
        ' JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = f.sequencial_nota_entrada';
    -- from entry invoices (n) to the companies of the orders they settle
    v_empresas_nota CONSTANT text :=
        ' LEFT JOIN kolta_pec.acerto_nota_fiscal fn ON fn.sequencial_nota_entrada = n.sequencial_nota_entrada'
        ' LEFT JOIN kolta_pec.acerto an ON an.id_acerto = fn.id_acerto';
    v_dias text;
BEGIN
    v_dias := CASE TG_RELID
        WHEN 'kolta_pec.ordem_compra_gado'::regclass THEN
            'SELECT x.codigo_empresa, x.data_abate FROM (%1$s) x'
            ' UNION SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) o'
            ' JOIN kolta_pec.acerto x ON x.id_ordem_compra_gado = o.id_ordem_compra_gado' || v_acertos
            || ' CROSS JOIN LATERAL (VALUES (o.codigo_empresa), (n.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.recebimento_gado'::regclass THEN
            'SELECT o.codigo_empresa, o.data_abate FROM (%1$s) x'
            ' JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = x.id_ordem_compra_gado'
        WHEN 'kolta_pec.nota_fiscal_produtor'::regclass THEN
            'SELECT o.codigo_empresa, o.data_abate FROM (%1$s) x'
            ' JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = x.id_ordem_compra_gado'
        WHEN 'kolta_pec.item_nota_fiscal_produtor'::regclass THEN
            'SELECT o.codigo_empresa, o.data_abate FROM (%1$s) x'
            ' JOIN kolta_pec.nota_fiscal_produtor p ON p.id_nota_fiscal_produtor = x.id_nota_fiscal_produtor'
            ' JOIN kolta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = p.id_ordem_compra_gado'
        WHEN 'kolta_mat.nota_entrada'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) n' || v_empresas_nota
            || ' CROSS JOIN LATERAL (VALUES (n.codigo_empresa), (an.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.item_especie_nota'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) x'
            ' JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada' || v_empresas_nota
            || ' CROSS JOIN LATERAL (VALUES (x.codigo_empresa), (n.codigo_empresa), (an.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.acerto_nota_fiscal'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) x'
            ' JOIN kolta_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada'
            ' LEFT JOIN kolta_pec.acerto a ON a.id_acerto = x.id_acerto'
            ' CROSS JOIN LATERAL (VALUES (x.codigo_empresa), (n.codigo_empresa), (a.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.acerto'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) x' || v_acertos
            || ' CROSS JOIN LATERAL (VALUES (x.codigo_empresa), (n.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.acerto_lote'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) x' || v_acertos
            || ' CROSS JOIN LATERAL (VALUES (x.codigo_empresa), (n.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.lote_abate'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) l'
            ' JOIN kolta_pec.acerto_lote x ON x.id_lote_abate = l.id_lote_abate' || v_acertos
            || ' CROSS JOIN LATERAL (VALUES (l.codigo_empresa), (n.codigo_empresa)) e(c)'
        WHEN 'kolta_pec.lote_abate_preco'::regclass THEN
            'SELECT e.c, CAST(n.data_emissao AS date) FROM (%1$s) l'
            ' JOIN kolta_pec.acerto_lote x ON x.id_lote_abate = l.id_lote_abate' || v_acertos
            || ' CROSS JOIN LATERAL (VALUES (l.codigo_empresa), (n.codigo_empresa)) e(c)'
        END;
    IF v_dias IS NULL OR TG_LEVEL <> 'STATEMENT' OR TG_WHEN <> 'AFTER' THEN
        RAISE EXCEPTION 'anota_alteracao_movimento não serve à tabela %.', TG_RELID::regclass
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    EXECUTE format('INSERT INTO kolta_pec.alteracao_movimento (codigo_empresa, dia)'
                   ' SELECT DISTINCT d.empresa, d.dia FROM (' || v_dias || ') d(empresa, dia)'
                   ' WHERE d.empresa IS NOT NULL AND d.dia IS NOT NULL'
                   ' ON CONFLICT DO NOTHING', v_linhas);
    RETURN NULL;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.anota_alteracao_movimento() FROM PUBLIC;

-- The tables whose rows anota_alteracao_movimento follows, and the registers
-- every day's figures depend on: where a farm, a supplier's producer and a
-- species belong, and the company's state.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.tabelas_do_movimento()
RETURNS regclass[]
LANGUAGE sql
IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT ARRAY['kolta_pec.ordem_compra_gado', 'kolta_pec.recebimento_gado', 'kolta_pec.nota_fiscal_produtor',
                 'kolta_pec.item_nota_fiscal_produtor', 'kolta_mat.nota_entrada', 'kolta_pec.item_especie_nota',
                 'kolta_pec.acerto_nota_fiscal', 'kolta_pec.acerto', 'kolta_pec.acerto_lote',
                 'kolta_pec.lote_abate', 'kolta_pec.lote_abate_preco',
                 'kolta_pec.propriedade_rural', 'kolta_fin.cep', 'kolta_fin.cidade', 'kolta_pec.especie_gado',
                 'kolta_pec.grupo_especie', 'kolta_mat.fornecedor', 'kolta_ven.entidade',
                 'kolta_fis.empresa']::regclass[];
$$;

-- A register the figures of every day depend on changed, or a source table
-- was emptied: every company's days are noted.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.anota_alteracao_geral()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF NOT TG_RELID = ANY (pkg_boletim_abate.tabelas_do_movimento()) OR TG_LEVEL <> 'STATEMENT' THEN
        RAISE EXCEPTION 'anota_alteracao_geral não serve à tabela %.', TG_RELID::regclass
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO kolta_pec.alteracao_movimento (codigo_empresa, dia)
    SELECT e.codigo_empresa, '-infinity' FROM kolta_fis.empresa e
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.anota_alteracao_geral() FROM PUBLIC;

-- Made or brought up to date, so that loading this file again is harmless.
CREATE OR REPLACE PROCEDURE kolta.anota_movimento_em(p_tabela regclass)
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
                       ' EXECUTE FUNCTION pkg_boletim_abate.anota_alteracao_movimento()',
                       'anota_movimento_' || lower(v_evento), v_evento, p_tabela,
                       CASE v_evento WHEN 'INSERT' THEN 'NEW TABLE AS novas'
                                     WHEN 'DELETE' THEN 'OLD TABLE AS antigas'
                                     ELSE 'OLD TABLE AS antigas NEW TABLE AS novas' END);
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
REVOKE EXECUTE ON PROCEDURE kolta.anota_movimento_em(regclass) FROM PUBLIC;
REVOKE EXECUTE ON PROCEDURE kolta.anota_movimento_geral_em(regclass, text) FROM PUBLIC;

CALL kolta.anota_movimento_em('kolta_pec.ordem_compra_gado');
CALL kolta.anota_movimento_em('kolta_pec.recebimento_gado');
CALL kolta.anota_movimento_em('kolta_pec.nota_fiscal_produtor');
CALL kolta.anota_movimento_em('kolta_pec.item_nota_fiscal_produtor');
CALL kolta.anota_movimento_em('kolta_mat.nota_entrada');
CALL kolta.anota_movimento_em('kolta_pec.item_especie_nota');
CALL kolta.anota_movimento_em('kolta_pec.acerto_nota_fiscal');
CALL kolta.anota_movimento_em('kolta_pec.acerto');
CALL kolta.anota_movimento_em('kolta_pec.acerto_lote');
CALL kolta.anota_movimento_em('kolta_pec.lote_abate');
CALL kolta.anota_movimento_em('kolta_pec.lote_abate_preco');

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
 WHERE NOT EXISTS (SELECT 1 FROM kolta_pec.alteracao_movimento a
                    WHERE a.codigo_empresa = m.codigo_empresa AND a.dia IN (m.data, '-infinity'));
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
-- no standing kept row, with every other bulletin of a noted day they fall on,
-- and takes that day's notes away.
--
-- A company's days are worked out under a lock per company and day, and under
-- the company's lock: shared, or exclusive to take its general note away
-- (which drops the company's other kept rows, since the note spoke for them
-- too). The locks last to the end of the transaction, and the figures are
-- worked out by a statement that starts once they are held, so no listing that
-- began before a change can write over a row kept after it, nor take a note
-- away that it has not seen. Locks are only tried, never waited for: a day
-- another session is working out is left to it, and its bulletins are worked
-- out again by movimento_guardado, so listings, recomputes and generation never
-- wait for each other here. A bulletin another session holds (being deleted)
-- is skipped with its day. Under a transaction snapshot (repeatable read,
-- serializable) nothing is kept. Runs with its owner's rights: the module's
-- role only reads the kept rows and the notes. Refused when the user may not
-- see a bulletin's company.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.guarda_movimento(p_boletins numeric[])
RETURNS void
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
-- Its lookups go by key, bulletin by bulletin, even inside generation, which
-- turns nested loops off for the day's statements.
SET enable_nestloop = on
AS $$
DECLARE
    v_classe      CONSTANT integer := hashtext('kolta_pec.movimento_boletim');
    v_empresa     numeric;
    v_geral       boolean;
    v_dia         date;
    v_empresas    numeric[] := '{}';  -- companies whose lock is held
    v_exclusivas  numeric[] := '{}';  -- of those, the ones whose general note goes
    v_dia_empresa numeric[] := '{}';  -- the days held, by company
    v_dias        date[] := '{}';
BEGIN
    FOR v_empresa IN SELECT DISTINCT ba.codigo_empresa
                       FROM kolta_pec.boletim_abate ba
                      WHERE ba.id_boletim_abate = ANY (p_boletins) LOOP
        PERFORM pkg_boletim_abate.verifica_empresa(v_empresa);
    END LOOP;
    IF current_setting('transaction_isolation') <> 'read committed' THEN
        RETURN;
    END IF;

    FOR v_empresa, v_geral IN
        SELECT ba.codigo_empresa,
               EXISTS (SELECT 1 FROM kolta_pec.alteracao_movimento a
                        WHERE a.codigo_empresa = ba.codigo_empresa AND a.dia = '-infinity')
          FROM kolta_pec.boletim_abate ba
         WHERE ba.id_boletim_abate = ANY (p_boletins)
           AND NOT EXISTS (SELECT 1 FROM kolta_pec.movimento_boletim_valido m
                            WHERE m.id_boletim_abate = ba.id_boletim_abate)
         GROUP BY ba.codigo_empresa
    LOOP
        IF v_geral THEN
            -- rows kept beside the general note do not stand: only its taker keeps
            IF pg_try_advisory_xact_lock(v_classe, hashtext(v_empresa || '/geral')) THEN
                v_empresas := v_empresas || v_empresa;
                v_exclusivas := v_exclusivas || v_empresa;
            END IF;
        ELSIF pg_try_advisory_xact_lock_shared(v_classe, hashtext(v_empresa || '/geral')) THEN
            v_empresas := v_empresas || v_empresa;
        END IF;
    END LOOP;

    FOR v_empresa, v_dia IN
        SELECT DISTINCT ba.codigo_empresa, ba.data
          FROM kolta_pec.boletim_abate ba
         WHERE ba.id_boletim_abate = ANY (p_boletins)
           AND ba.codigo_empresa = ANY (v_empresas)
           AND NOT EXISTS (SELECT 1 FROM kolta_pec.movimento_boletim_valido m
                            WHERE m.id_boletim_abate = ba.id_boletim_abate)
    LOOP
        IF pg_try_advisory_xact_lock(v_classe, hashtext(v_empresa || '/' || (v_dia - DATE '2000-01-01'))) THEN
            v_dia_empresa := v_dia_empresa || v_empresa;
            v_dias := v_dias || v_dia;
        END IF;
    END LOOP;
    IF cardinality(v_dias) = 0 THEN
        RETURN;
    END IF;

    -- Nobody else keeps rows of these companies while their lock is held here.
    DELETE FROM kolta_pec.movimento_boletim m WHERE m.codigo_empresa = ANY (v_exclusivas);

    WITH dias AS (
            SELECT d.codigo_empresa, d.dia FROM unnest(v_dia_empresa, v_dias) d(codigo_empresa, dia)),
         alvo AS MATERIALIZED (
            SELECT ba.id_boletim_abate, ba.codigo_empresa, ba.data, coalesce(ba.tipo_abate, 'P') AS tipo_abate,
                   ba.id_grupo_especie, coalesce(ba.agrupado_grupo_especie, 1) AS agrupado
              FROM kolta_pec.boletim_abate ba
              JOIN dias d ON d.codigo_empresa = ba.codigo_empresa AND d.dia = ba.data
             WHERE ba.id_boletim_abate = ANY (p_boletins)
                OR EXISTS (SELECT 1 FROM kolta_pec.alteracao_movimento a
                            WHERE a.codigo_empresa = ba.codigo_empresa AND a.dia IN (ba.data, '-infinity'))),
         -- held against deletion until the end: a day with a bulletin another
         -- session holds is left as it is
         seguros AS MATERIALIZED (
            SELECT ba.id_boletim_abate
              FROM kolta_pec.boletim_abate ba
             WHERE ba.id_boletim_abate IN (SELECT a.id_boletim_abate FROM alvo a)
               FOR KEY SHARE SKIP LOCKED),
         prontos AS MATERIALIZED (
            SELECT a.*
              FROM alvo a
             WHERE NOT EXISTS (SELECT 1 FROM alvo x
                                WHERE x.codigo_empresa = a.codigo_empresa AND x.data = a.data
                                  AND x.id_boletim_abate NOT IN (SELECT s.id_boletim_abate FROM seguros s))),
         notas AS (
            DELETE FROM kolta_pec.alteracao_movimento a
             WHERE (a.codigo_empresa, a.dia) IN (SELECT p.codigo_empresa, p.data FROM prontos p)
                OR (a.codigo_empresa = ANY (v_exclusivas) AND a.dia = '-infinity'))
    INSERT INTO kolta_pec.movimento_boletim AS m
           (id_boletim_abate, codigo_empresa, data, tipo_abate, id_grupo_especie, agrupado,
            entrada_mesma_uf, entrada_outras_uf, qtde_abatida)
    SELECT p.id_boletim_abate, p.codigo_empresa, p.data, p.tipo_abate, p.id_grupo_especie, p.agrupado,
           c.entrada_mesma_uf, c.entrada_outras_uf, c.qtde_abatida
      FROM prontos p
      JOIN pkg_boletim_abate.movimento_boletins(ARRAY(SELECT p2.id_boletim_abate FROM prontos p2)) c
        ON c.id_boletim_abate = p.id_boletim_abate
    ON CONFLICT (id_boletim_abate) DO UPDATE
       SET codigo_empresa = excluded.codigo_empresa, data = excluded.data,
           tipo_abate = excluded.tipo_abate, id_grupo_especie = excluded.id_grupo_especie,
           agrupado = excluded.agrupado, entrada_mesma_uf = excluded.entrada_mesma_uf,
           entrada_outras_uf = excluded.entrada_outras_uf, qtde_abatida = excluded.qtde_abatida;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.guarda_movimento(numeric[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.guarda_movimento(numeric[]) TO kolta_user;
