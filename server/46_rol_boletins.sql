-- The register of a period's bulletins and the herd-balance chain.
--
-- A chain is the bulletins of one company, species group and slaughter type (a
-- null type counts as 'P') in (data, id_boletim_abate) order, across years: each
-- opens with the balance its previous one carries (boletim_anterior). The detail
-- computes and stores that balance one bulletin at a time, so a correction to an
-- old bulletin leaves the later ones opening with stale figures; the register
-- shows where, and recalcula_saldos mends the chain in one step. Both read each
-- bulletin's movement as kept by movimento_guardado (48_movimento_guardado.sql),
-- which works out only what is not kept or changed since: a year's chain costs
-- its 365 rows, not its year of purchases, once it has been listed.

-- The movement of a set of bulletins, one row each, with the figures the detail
-- reads: entries by origin and their sum B (its Q_Entradas), heads slaughtered
-- (TOTAL_ABATIDO of Q_MesmaUF plus Q_OutrasUF, each summed over its grouped rows),
-- and D = exits on foot + slaughtered + the two described exits. Each bulletin
-- takes its own company's state, its own slaughter type and its recorded
-- grouping (null, which the browser leaves to the user, as its default 1).
-- Set-based: the cost follows the bulletins asked for, their days' purchases
-- (about a second for a year of 200 purchases a day). Runs with its owner's
-- rights, as linhas_boletim does: only bulletins of companies the login user
-- may see count, and only rows of their companies are read.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.movimento_boletins(p_boletins numeric[])
RETURNS TABLE (id_boletim_abate numeric, entrada_mesma_uf numeric, entrada_outras_uf numeric,
               soma_entradas numeric, qtde_abatida numeric, soma_saidas numeric)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
-- The days' orders and entry invoices are read through the indexes that lead
-- with the day, what hangs from them by the keys the days use, and all joined
-- by hashing in the order written (each join on a key), as in linhas_boletim:
-- the planner cannot size the key lists, and a nested loop per purchase or a
-- join on species alone costs seconds over a year.
SET join_collapse_limit = 1
SET enable_nestloop = off
SET enable_mergejoin = off
SET jit = off
SET max_parallel_workers_per_gather = 0
AS $$
    WITH b AS MATERIALIZED (
            SELECT ba.id_boletim_abate, ba.codigo_empresa, ba.data, ba.id_grupo_especie,
                   coalesce(ba.agrupado_grupo_especie, 1) AS agrupado,
                   coalesce(ba.tipo_abate, 'P')::text AS tipo, e.uf,
                   coalesce(ba.qtde_saida_empe, 0) + coalesce(ba.quantidade_saida1, 0)
                       + coalesce(ba.quantidade_saida2, 0) AS saidas_informadas
              FROM kolta_pec.boletim_abate ba
              JOIN kolta_fis.empresa e ON e.codigo_empresa = ba.codigo_empresa
             WHERE ba.id_boletim_abate = ANY (p_boletins)
               AND ba.codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])),
         -- The orders slaughtered on the bulletins' days, and what hangs from them.
         oc AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado, o.codigo_empresa, o.tipo_abate::text AS tipo_abate, o.data_abate
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.data_abate = ANY (ARRAY(SELECT DISTINCT data FROM b))
               AND o.codigo_empresa IN (SELECT codigo_empresa FROM b)),
         rg AS MATERIALIZED (
            SELECT DISTINCT r.id_ordem_compra_gado
              FROM kolta_pec.recebimento_gado r
             WHERE r.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM oc))
               AND r.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         nfp AS MATERIALIZED (
            SELECT n.id_nota_fiscal_produtor, n.id_ordem_compra_gado, n.id_propriedade_rural
              FROM kolta_pec.nota_fiscal_produtor n
             WHERE n.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM oc))
               AND n.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         infp AS MATERIALIZED (
            SELECT i.id_nota_fiscal_produtor, i.id_especie_gado, i.quantidade
              FROM kolta_pec.item_nota_fiscal_produtor i
             WHERE i.id_nota_fiscal_produtor = ANY (ARRAY(SELECT id_nota_fiscal_produtor FROM nfp))
               AND i.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         fz_nfp AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM nfp))),
         -- Q_Entradas of each bulletin.
         entradas AS (
            SELECT b.id_boletim_abate,
                   sum(CASE WHEN cid.uf IS NOT DISTINCT FROM b.uf THEN infp.quantidade ELSE 0 END) AS dentro,
                   sum(CASE WHEN cid.uf IS NOT DISTINCT FROM b.uf THEN 0 ELSE infp.quantidade END) AS fora,
                   sum(infp.quantidade) AS total
              FROM b
              JOIN oc ON oc.data_abate = b.data
                     AND oc.codigo_empresa = b.codigo_empresa
                     AND oc.tipo_abate = b.tipo
              JOIN rg ON rg.id_ordem_compra_gado = oc.id_ordem_compra_gado
              JOIN nfp ON nfp.id_ordem_compra_gado = oc.id_ordem_compra_gado
              JOIN infp ON infp.id_nota_fiscal_produtor = nfp.id_nota_fiscal_produtor
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = infp.id_especie_gado
              JOIN kolta_pec.grupo_especie gr ON gr.id_grupo_especie = es.id_grupo_especie
              JOIN fz_nfp cid ON cid.id_propriedade_rural = nfp.id_propriedade_rural
             WHERE (b.agrupado = 0 OR (b.agrupado = 1 AND es.id_grupo_especie = b.id_grupo_especie))
             GROUP BY b.id_boletim_abate),
         -- The entry invoices of the bulletins' days, and what hangs from them.
         ne AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.codigo_fornecedor, n.id_propriedade_rural,
                   CAST(n.data_emissao AS date) AS dia
              FROM kolta_mat.nota_entrada n
             WHERE CAST(n.data_emissao AS date) = ANY (ARRAY(SELECT DISTINCT data FROM b))
               AND n.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))
               AND n.complemento = 0
               AND n.tipo IS NULL),
         it AS MATERIALIZED (
            SELECT i.id_item_especie_nota, i.sequencial_nota_entrada, i.id_especie_gado, i.quantidade,
                   i.valor_unitario, i.aliquota_icms, i.valor_total
              FROM kolta_pec.item_especie_nota i
             WHERE i.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM ne))
               AND i.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM ne))
               AND a.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado, a.icms_origem
              FROM kolta_pec.acerto a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM anf))
               AND a.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))
               AND a.cancelado <> 1),
         oca AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado, o.codigo_empresa, o.tipo_abate::text AS tipo_abate
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM ac))
               AND o.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         al AS MATERIALIZED (
            SELECT a.id_acerto, a.id_lote_abate
              FROM kolta_pec.acerto_lote a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM ac))
               AND a.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         lta AS MATERIALIZED (
            SELECT l.id_lote_abate, l.id_ordem_compra_gado
              FROM kolta_pec.lote_abate l
             WHERE l.id_lote_abate = ANY (ARRAY(SELECT id_lote_abate FROM al))
               AND l.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         lap AS MATERIALIZED (
            SELECT l.id_lote_abate, l.id_especie_gado_nota
              FROM kolta_pec.lote_abate_preco l
             WHERE l.id_lote_abate = ANY (ARRAY(SELECT id_lote_abate FROM al))
               AND l.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM b))),
         fz_ne AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM ne))),
         -- The day's entry-invoice lines as both slaughter lists join them.
         linhas AS MATERIALIZED (
            SELECT b.id_boletim_abate, b.uf, cid.uf AS uf_origem, ne.sequencial_nota_entrada, ne.nota_entrada,
                   ne.codigo_fornecedor, gr.descricao AS grupo, es.id_especie_gado, es.descricao AS especie,
                   it.id_item_especie_nota, it.quantidade, it.valor_unitario, it.aliquota_icms, it.valor_total,
                   oca.id_ordem_compra_gado, ac.icms_origem, ne.id_propriedade_rural
              FROM b
              JOIN ne ON ne.dia = b.data
              JOIN anf ON anf.sequencial_nota_entrada = ne.sequencial_nota_entrada
              JOIN ac ON ac.id_acerto = anf.id_acerto
              JOIN oca ON oca.id_ordem_compra_gado = ac.id_ordem_compra_gado
                      AND oca.tipo_abate = b.tipo
                      AND oca.codigo_empresa = b.codigo_empresa
              JOIN al ON al.id_acerto = ac.id_acerto
              JOIN lta ON lta.id_lote_abate = al.id_lote_abate
                      AND lta.id_ordem_compra_gado = oca.id_ordem_compra_gado
              JOIN it ON it.sequencial_nota_entrada = ne.sequencial_nota_entrada
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = it.id_especie_gado
              JOIN kolta_pec.grupo_especie gr ON gr.id_grupo_especie = es.id_grupo_especie
              JOIN lap ON lap.id_lote_abate = lta.id_lote_abate
                      AND lap.id_especie_gado_nota = it.id_especie_gado
              JOIN fz_ne cid ON cid.id_propriedade_rural = ne.id_propriedade_rural
             WHERE (b.agrupado = 0 OR (b.agrupado = 1 AND gr.id_grupo_especie = b.id_grupo_especie))),
         -- Q_MesmaUF's rows: one per invoice line (and order), equal lines apart.
         mesma_uf AS (
            SELECT DISTINCT l.id_boletim_abate, l.sequencial_nota_entrada, l.id_item_especie_nota,
                   l.id_ordem_compra_gado, l.grupo, l.especie, l.quantidade,
                   l.valor_unitario, l.aliquota_icms, l.valor_total
              FROM linhas l
             WHERE l.uf_origem = l.uf),
         ent AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.produtores_fornecedores(ARRAY(SELECT DISTINCT codigo_fornecedor FROM linhas))),
         -- Q_OutrasUF's rows: one per invoice line and order.
         outras_uf AS (
            SELECT DISTINCT l.id_boletim_abate, l.sequencial_nota_entrada, l.id_item_especie_nota,
                   l.nota_entrada, l.grupo,
                   l.id_especie_gado, l.especie, l.quantidade, l.valor_unitario, l.aliquota_icms,
                   l.id_ordem_compra_gado, ent.regime_especial, l.valor_total,
                   l.id_propriedade_rural, ent.id_entidade
              FROM linhas l
              JOIN ent ON ent.codigo_fornecedor = l.codigo_fornecedor
             WHERE l.uf_origem <> l.uf),
         abatidos AS (
            SELECT x.id_boletim_abate, sum(x.quantidade) AS total
              FROM (SELECT m.id_boletim_abate, m.quantidade FROM mesma_uf m
                    UNION ALL
                    SELECT o.id_boletim_abate, o.quantidade FROM outras_uf o) x
             GROUP BY x.id_boletim_abate)
    SELECT b.id_boletim_abate,
           coalesce(en.dentro, 0), coalesce(en.fora, 0), coalesce(en.total, 0),
           coalesce(ab.total, 0), b.saidas_informadas + coalesce(ab.total, 0)
      FROM b
      LEFT JOIN entradas en ON en.id_boletim_abate = b.id_boletim_abate
      LEFT JOIN abatidos ab ON ab.id_boletim_abate = b.id_boletim_abate;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.movimento_boletins(numeric[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.movimento_boletins(numeric[]) TO kolta_user;

-- The register: every bulletin of a company dated within the range, of a
-- slaughter type ('P', 'T', or '0' for both) and a species group (null: all),
-- chain by chain in chain order, with its movement as its detail and
-- printouts show it, whatever the range:
--   A  saldo_anterior: the stored balance of the previous bulletin, what the
--      bulletin opens with (0 when there is none or it is null);
--   B  entries from this state and others; C = A + B; the exits and D;
--   E  saldo_calculado = C - D, what the detail would store for it now;
--   saldo_difere: the stored balance is not E (a null one never is);
--   cadeia_quebrada: A is not the previous bulletin's E, the chain breaks there
--      (the previous bulletin's E worked out from its own A, also when it lies
--      before the range).
-- recalcula_saldos mends a chain from its first marked bulletin on.
-- Refused when the user may not see the company.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.rol_boletins(
    p_codigo_empresa double precision,
    p_data_inicial date,
    p_data_final date,
    p_tipo_abate text,
    p_grupo_especie double precision)
RETURNS TABLE (id_boletim_abate numeric, numero numeric, ano numeric, numero_ano text, data date,
               tipo_abate text, id_grupo_especie numeric, grupo text, id_boletim_anterior numeric,
               saldo_anterior numeric, entrada_mesma_uf numeric, entrada_outras_uf numeric,
               soma_entradas numeric, subtotal_entradas numeric, qtde_abatida numeric,
               qtde_saida_empe numeric, descricao_saida1 text, quantidade_saida1 numeric,
               descricao_saida2 text, quantidade_saida2 numeric, soma_saidas numeric,
               saldo_calculado numeric, saldo_proximo_boletim numeric,
               saldo_difere integer, cadeia_quebrada integer)
LANGUAGE plpgsql
VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    v_empresa  numeric := p_codigo_empresa::numeric;
    v_tipo     text;
    v_boletins numeric[];
BEGIN
    IF p_data_inicial IS NULL OR p_data_final IS NULL THEN
        RAISE EXCEPTION 'Informe o período do rol de boletins.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_data_inicial > p_data_final THEN
        RAISE EXCEPTION 'A data inicial é posterior à data final.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(v_empresa);
    v_tipo := CASE WHEN btrim(p_tipo_abate) = '0' THEN NULL ELSE pkg_boletim_abate.tipo_abate(p_tipo_abate) END;

    v_boletins := ARRAY(
        SELECT ba.id_boletim_abate
          FROM kolta_pec.boletim_abate ba
         WHERE ba.codigo_empresa = v_empresa
           AND ba.data BETWEEN p_data_inicial AND p_data_final
           AND (v_tipo IS NULL OR coalesce(ba.tipo_abate, 'P') = v_tipo)
           AND (p_grupo_especie IS NULL OR ba.id_grupo_especie = p_grupo_especie::numeric));
    -- The movement of the range and of each chain's bulletin before it is kept
    -- first, so that listing a period again reads kept rows.
    PERFORM pkg_boletim_abate.guarda_movimento(
        v_boletins || ARRAY(
            SELECT pkg_boletim_abate.boletim_anterior(p.id_boletim_abate::double precision)
              FROM (SELECT DISTINCT ON (coalesce(ba.tipo_abate, 'P'), ba.id_grupo_especie) ba.id_boletim_abate
                      FROM kolta_pec.boletim_abate ba
                     WHERE ba.id_boletim_abate = ANY (v_boletins)
                     ORDER BY coalesce(ba.tipo_abate, 'P'), ba.id_grupo_especie, ba.data, ba.id_boletim_abate) p));

    RETURN QUERY
    WITH r AS MATERIALIZED (
            SELECT ba.*, coalesce(ba.tipo_abate, 'P')::text AS tipo,
                   row_number() OVER (PARTITION BY coalesce(ba.tipo_abate, 'P'), ba.id_grupo_especie
                                      ORDER BY ba.data, ba.id_boletim_abate) AS ordem
              FROM kolta_pec.boletim_abate ba
             WHERE ba.id_boletim_abate = ANY (v_boletins)),
         -- Before each chain's first bulletin of the range: its previous one, and
         -- what that previous one opens with.
         antes AS MATERIALIZED (
            SELECT r.id_boletim_abate AS primeiro, a.id AS anterior,
                   coalesce((SELECT x.saldo_proximo_boletim FROM kolta_pec.boletim_abate x
                              WHERE x.id_boletim_abate = pkg_boletim_abate.boletim_anterior(a.id::double precision)),
                            0) AS abertura_anterior
              FROM r
             CROSS JOIN LATERAL (SELECT pkg_boletim_abate.boletim_anterior(r.id_boletim_abate::double precision)
                                            AS id) a
             WHERE r.ordem = 1),
         mov AS MATERIALIZED (
            SELECT m.*
              FROM pkg_boletim_abate.movimento_guardado(
                       ARRAY(SELECT r.id_boletim_abate FROM r
                             UNION
                             SELECT antes.anterior FROM antes WHERE antes.anterior IS NOT NULL)) m),
         linha AS (
            SELECT r.*, m.entrada_mesma_uf, m.entrada_outras_uf, m.soma_entradas, m.qtde_abatida, m.soma_saidas,
                   CASE WHEN r.ordem = 1 THEN antes.anterior
                        ELSE lag(r.id_boletim_abate) OVER chain END AS anterior,
                   coalesce(CASE WHEN r.ordem = 1 THEN pa.saldo_proximo_boletim
                                 ELSE lag(r.saldo_proximo_boletim) OVER chain END, 0) AS abertura,
                   -- the previous bulletin's own E, for the first of the range
                   CASE WHEN antes.anterior IS NULL THEN 0
                        ELSE antes.abertura_anterior + ma.soma_entradas - ma.soma_saidas END AS e_antes
              FROM r
              JOIN mov m ON m.id_boletim_abate = r.id_boletim_abate
              LEFT JOIN antes ON antes.primeiro = r.id_boletim_abate
              LEFT JOIN kolta_pec.boletim_abate pa ON pa.id_boletim_abate = antes.anterior
              LEFT JOIN mov ma ON ma.id_boletim_abate = antes.anterior
            WINDOW chain AS (PARTITION BY r.tipo, r.id_grupo_especie ORDER BY r.ordem)),
         proprio AS (
            SELECT l.*, l.abertura + l.soma_entradas - l.soma_saidas AS e
              FROM linha l),
         final AS (
            SELECT p.*,
                   CASE WHEN p.ordem = 1 THEN p.e_antes
                        ELSE lag(p.e) OVER (PARTITION BY p.tipo, p.id_grupo_especie ORDER BY p.ordem) END AS e_anterior
              FROM proprio p)
    SELECT f.id_boletim_abate, f.numero, f.ano, to_char(f.numero, 'FM000') || '/' || f.ano,
           f.data, f.tipo, f.id_grupo_especie, g.descricao::text, f.anterior,
           f.abertura, f.entrada_mesma_uf, f.entrada_outras_uf, f.soma_entradas,
           f.abertura + f.soma_entradas, f.qtde_abatida,
           f.qtde_saida_empe, f.descricao_saida1::text, f.quantidade_saida1,
           f.descricao_saida2::text, f.quantidade_saida2, f.soma_saidas,
           f.e, f.saldo_proximo_boletim,
           CASE WHEN f.saldo_proximo_boletim IS DISTINCT FROM f.e THEN 1 ELSE 0 END,
           CASE WHEN f.abertura <> f.e_anterior THEN 1 ELSE 0 END
      FROM final f
      JOIN kolta_pec.grupo_especie g ON g.id_grupo_especie = f.id_grupo_especie
     ORDER BY f.tipo, f.id_grupo_especie, f.ordem;
END;
$$;

-- Recomputes and stores SALDO_PROXIMO_BOLETIM from a bulletin to the end of its
-- chain, in order: the bulletin opens with its previous one's stored balance,
-- each later one with the balance just stored before it. Returns what changed
-- (bulletin, stored balance before, balance now); a bulletin already right is
-- not written, so a second call returns nothing.
--
-- One statement, so one transaction with the caller's. It takes the lock
-- generation takes for each year of the company's series of that type, from the
-- first to the last, in year order (generation takes one), so it never runs
-- beside a generation or another recompute of the same series, and sessions
-- recomputing several chains in one transaction (in the register's order)
-- take them in the same order whatever bulletins they start from. It reads the chain
-- only once it holds them, and locks the bulletins it writes against other
-- writers but not against a certificate or a kept row that refers to them.
-- Refused when the user may not see the company or may not change bulletins.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.recalcula_saldos(p_boletim_abate double precision)
RETURNS TABLE (id_boletim_abate numeric, numero_ano text, saldo_gravado numeric, saldo_novo numeric)
LANGUAGE plpgsql
VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    b        kolta_pec.boletim_abate%ROWTYPE;
    v_tipo   text;
    v_ano      numeric;
    v_primeiro numeric;
    v_ultimo   numeric;
    v_cadeia numeric[];
BEGIN
    SELECT * INTO b
      FROM kolta_pec.boletim_abate x
     WHERE x.id_boletim_abate = p_boletim_abate::numeric;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Boletim de abate % não encontrado.', p_boletim_abate
            USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(b.codigo_empresa);
    PERFORM pkg_kolta.verifica_restricao('UPDATE');
    v_tipo := coalesce(b.tipo_abate, 'P');

    -- The chain's movement is worked out before its series is held, so that
    -- the series waits only for what changes meanwhile.
    PERFORM pkg_boletim_abate.guarda_movimento(ARRAY(
        SELECT x.id_boletim_abate
          FROM kolta_pec.boletim_abate x
         WHERE x.codigo_empresa = b.codigo_empresa
           AND x.id_grupo_especie = b.id_grupo_especie
           AND coalesce(x.tipo_abate, 'P') = v_tipo
           AND (x.data, x.id_boletim_abate) >= (b.data, b.id_boletim_abate)));

    SELECT extract(year FROM min(x.data)), extract(year FROM max(x.data)) INTO v_primeiro, v_ultimo
      FROM kolta_pec.boletim_abate x
     WHERE x.codigo_empresa = b.codigo_empresa
       AND coalesce(x.tipo_abate, 'P') = v_tipo;
    FOR v_ano IN SELECT generate_series(v_primeiro, v_ultimo) LOOP
        PERFORM pkg_boletim_abate.trava_serie(b.codigo_empresa, v_ano, v_tipo);
    END LOOP;

    -- The chain from the bulletin on, read and locked once the series is held.
    v_cadeia := ARRAY(
        SELECT x.id_boletim_abate
          FROM kolta_pec.boletim_abate x
         WHERE x.codigo_empresa = b.codigo_empresa
           AND x.id_grupo_especie = b.id_grupo_especie
           AND coalesce(x.tipo_abate, 'P') = v_tipo
           AND (x.data, x.id_boletim_abate) >= (b.data, b.id_boletim_abate)
           FOR NO KEY UPDATE);
    PERFORM pkg_boletim_abate.guarda_movimento(v_cadeia);

    RETURN QUERY
    WITH cadeia AS MATERIALIZED (
            SELECT x.id_boletim_abate, x.numero, x.ano, x.saldo_proximo_boletim, x.data
              FROM kolta_pec.boletim_abate x
             WHERE x.id_boletim_abate = ANY (v_cadeia)),
         novo AS (
            SELECT c.id_boletim_abate, c.numero, c.ano, c.saldo_proximo_boletim AS gravado,
                   coalesce((SELECT a.saldo_proximo_boletim FROM kolta_pec.boletim_abate a
                              WHERE a.id_boletim_abate
                                    = pkg_boletim_abate.boletim_anterior(b.id_boletim_abate::double precision)), 0)
                   + sum(m.soma_entradas - m.soma_saidas)
                         OVER (ORDER BY c.data, c.id_boletim_abate
                               ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS saldo
              FROM cadeia c
              JOIN pkg_boletim_abate.movimento_guardado(v_cadeia) m
                ON m.id_boletim_abate = c.id_boletim_abate),
         gravados AS (
            UPDATE kolta_pec.boletim_abate u
               SET saldo_proximo_boletim = n.saldo
              FROM novo n
             WHERE u.id_boletim_abate = n.id_boletim_abate
               AND u.saldo_proximo_boletim IS DISTINCT FROM n.saldo
            RETURNING u.id_boletim_abate, u.data, to_char(n.numero, 'FM000') || '/' || n.ano AS numero_ano,
                      n.gravado, n.saldo)
    SELECT g.id_boletim_abate, g.numero_ano, g.gravado, g.saldo
      FROM gravados g
     ORDER BY g.data, g.id_boletim_abate;
END;
$$;
