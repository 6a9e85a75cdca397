-- relatorio_demonst_icms: fills the lines of a bulletin's ICMS credit
-- demonstrative (rel_demonstrativo_icms) and commits. A bulletin that already
-- has lines keeps them: they may hold the user's corrections.
--
-- One line per entry invoice of the bulletin's day from another state, in
-- invoice-number order:
--
-- Ordinary invoices (those whose lines make the bulletin's 'FE' lines):
--   data_icms, especie_icms, serie_icms, documento_icms, cidade_icms
--                   the settlement's document of the ICMS paid at origin; when
--                   it has none, the producers' invoices: issue date, 'NFP',
--                   series, their numbers as runs, city of the last one
--   uf, aliquota_icms   state and rate of the producers' invoices
--   base_calculo    sum of the producers' invoice values
--   icms_pago (A)   the producers' ICMS on the bulletin's species, less the
--                   price table's discount (no discount under a special regime)
--   numero_nfe, serie   the entry invoice
--   valor_operacao  gross value of the invoice's live settlements
--   icms_incidente (B)  the entry invoice's rate on that value
--   conta_grafica (C)   A, but never more than B
-- Complement invoices (complemento 1) issued that day, with their ICMS row of
-- tributacao_entrada: city and state of the farm, base, rate and credited tax;
-- ICMS paid, ICMS due and credit are the credited tax; no document and no
-- operation value. A complement that names the invoice it complements counts
-- only in the bulletins of that invoice's slaughter type and species group.
--
-- As for the bulletin lines, the bulletin's own day, company, group, type and
-- recorded grouping decide. The own state is always the company's: p_uf is
-- kept for callers and not read, so no caller can turn other states' invoices
-- into own-state ones.
CREATE OR REPLACE PROCEDURE pkg_boletim_abate.relatorio_demonst_icms(
    p_boletim_abate double precision,
    p_data timestamp,
    p_codigo_empresa double precision,
    p_grupo_especie double precision,
    p_uf text,
    p_gerar_agrupado_grupo_especie double precision,
    p_tipo_abate text)
LANGUAGE plpgsql
AS $$
DECLARE
    b          kolta_pec.boletim_abate%ROWTYPE;
    v_uf       text;
    v_agrupado numeric;
    v_tipo     text;
BEGIN
    PERFORM pkg_boletim_abate.planejar_dia();
    b := pkg_boletim_abate.boletim_para_relatorio(p_boletim_abate, p_codigo_empresa);

    IF EXISTS (SELECT 1 FROM kolta_pec.rel_demonstrativo_icms r
                WHERE r.id_boletim_abate = b.id_boletim_abate) THEN
        COMMIT;
        RETURN;
    END IF;

    SELECT e.uf INTO v_uf FROM kolta_fis.empresa e WHERE e.codigo_empresa = b.codigo_empresa;
    v_agrupado := coalesce(b.agrupado_grupo_especie,
                           pkg_boletim_abate.agrupado(p_gerar_agrupado_grupo_especie));
    v_tipo := coalesce(b.tipo_abate, 'P');

    -- The day's rows of the large tables are read by the keys the day uses, as
    -- in linhas_boletim.
    WITH f AS MATERIALIZED (
            SELECT DISTINCT l.sequencial_nota_entrada, l.id_ordem_compra_gado
              FROM pkg_boletim_abate.linhas_boletim(b.data, b.codigo_empresa, b.id_grupo_especie,
                                                    v_agrupado, v_tipo, v_uf) l
             WHERE l.uf <> v_uf),
         ne AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.aliquota_icms,
                   n.id_propriedade_rural, n.codigo_fornecedor, f.id_ordem_compra_gado
              FROM kolta_mat.nota_entrada n
              JOIN f ON f.sequencial_nota_entrada = n.sequencial_nota_entrada
             WHERE n.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM f))),
         anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada, a.tipo_nota
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM f))),
         ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado, a.cancelado, a.valor_bruto, a.data_icms,
                   a.especie_icms, a.serie_icms, a.documento_icms, a.cidade_icms
              FROM kolta_pec.acerto a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM anf))),
         nfp AS MATERIALIZED (
            SELECT n.id_nota_fiscal_produtor, n.id_ordem_compra_gado, n.id_entidade, n.id_propriedade_rural,
                   n.numero_nota_fiscal_produtor, n.serie, n.data_emissao, n.aliquota_icms, n.valor_total
              FROM kolta_pec.nota_fiscal_produtor n
             WHERE n.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM f))),
         infp AS MATERIALIZED (
            SELECT i.id_nota_fiscal_produtor, i.id_especie_gado, i.valor
              FROM kolta_pec.item_nota_fiscal_produtor i
             WHERE i.id_nota_fiscal_produtor = ANY (ARRAY(SELECT id_nota_fiscal_produtor FROM nfp))),
         -- the producers' invoices of each order, producer and farm, with the
         -- farm's city; runs of consecutive numbers share a sequencia
         np AS (
            SELECT n.*, c.descricao AS cidade, c.uf,
                   n.numero_nota_fiscal_produtor
                     - row_number() OVER (PARTITION BY n.id_ordem_compra_gado, n.id_entidade,
                                                       n.id_propriedade_rural
                                          ORDER BY n.numero_nota_fiscal_produtor) AS sequencia,
                   row_number() OVER (PARTITION BY n.id_ordem_compra_gado, n.id_entidade, n.id_propriedade_rural
                                      ORDER BY n.numero_nota_fiscal_produtor DESC,
                                               n.id_nota_fiscal_produtor DESC) AS ultima,
                   sum(n.valor_total) OVER (PARTITION BY n.id_ordem_compra_gado, n.id_entidade,
                                                         n.id_propriedade_rural) AS total_base
              FROM nfp n
              JOIN kolta_pec.propriedade_rural ppr ON ppr.id_propriedade_rural = n.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppr.cep
              JOIN kolta_fin.cidade c ON c.id_cidade = cep.codigo_cidade
             WHERE n.id_ordem_compra_gado IN (SELECT id_ordem_compra_gado FROM f)),
         -- their numbers written as runs: "101 a 103 e 105"
         doc AS (
            SELECT r.id_ordem_compra_gado, r.id_entidade, r.id_propriedade_rural,
                   string_agg(CASE WHEN r.notas = 1 THEN r.primeiro::text
                                   ELSE r.primeiro || ' a ' || r.ultimo END,
                              ' e ' ORDER BY r.primeiro) AS documento
              FROM (SELECT id_ordem_compra_gado, id_entidade, id_propriedade_rural,
                           min(numero_nota_fiscal_produtor) AS primeiro,
                           max(numero_nota_fiscal_produtor) AS ultimo, count(*) AS notas
                      FROM np
                     GROUP BY id_ordem_compra_gado, id_entidade, id_propriedade_rural, sequencia) r
             GROUP BY r.id_ordem_compra_gado, r.id_entidade, r.id_propriedade_rural),
         -- their ICMS on the bulletin's species, per invoice and species at the
         -- rate of the invoice, less the price table's discount in the farm's state
         icms AS (
            SELECT e.id_ordem_compra_gado, e.id_entidade, e.id_propriedade_rural,
                   sum(e.icms_especie) AS icms_total,
                   sum(round(e.icms_especie - e.icms_especie * e.desconto_icms / 100, 2)) AS icms_com_desconto
              FROM (SELECT np.id_ordem_compra_gado, np.id_entidade, np.id_propriedade_rural,
                           pcg.desconto_icms, sum(infp.valor) * np.aliquota_icms / 100 AS icms_especie
                      FROM np
                      JOIN infp ON infp.id_nota_fiscal_produtor = np.id_nota_fiscal_produtor
                      JOIN kolta_pec.especie_gado eg ON eg.id_especie_gado = infp.id_especie_gado
                      JOIN kolta_pec.pauta_compra_gado pcg ON pcg.id_especie_gado = infp.id_especie_gado
                                                          AND pcg.uf = np.uf
                     WHERE v_agrupado = 0 OR eg.id_grupo_especie = b.id_grupo_especie
                     GROUP BY np.id_nota_fiscal_produtor, np.id_ordem_compra_gado, np.id_entidade,
                              np.id_propriedade_rural, np.aliquota_icms, infp.id_especie_gado,
                              pcg.desconto_icms) e
             GROUP BY e.id_ordem_compra_gado, e.id_entidade, e.id_propriedade_rural),
         -- the ICMS document of the order's first live settlement of the invoice
         sd AS (
            SELECT DISTINCT ON (anf.sequencial_nota_entrada, ac.id_ordem_compra_gado)
                   anf.sequencial_nota_entrada, ac.id_ordem_compra_gado, ac.data_icms, ac.especie_icms,
                   ac.serie_icms, ac.documento_icms, ac.cidade_icms
              FROM anf
              JOIN ac ON ac.id_acerto = anf.id_acerto
             WHERE ac.cancelado <> 1
             ORDER BY anf.sequencial_nota_entrada, ac.id_ordem_compra_gado, ac.id_acerto),
         -- gross value of the invoice's live settlements
         vb AS (
            SELECT anf.sequencial_nota_entrada, sum(ac.valor_bruto) AS bruto
              FROM anf
              JOIN ac ON ac.id_acerto = anf.id_acerto
             WHERE ac.cancelado <> 1
             GROUP BY anf.sequencial_nota_entrada),
         -- invoice and order pairs linked by a settlement invoice that is not a complement
         nc AS (
            SELECT DISTINCT anf.sequencial_nota_entrada, ac.id_ordem_compra_gado
              FROM anf
              JOIN ac ON ac.id_acerto = anf.id_acerto
             WHERE anf.tipo_nota <> 'C'),
         -- the day's complement invoices with their ICMS
         cp AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.id_propriedade_rural,
                   n.sequencial_nota_origem
              FROM kolta_mat.nota_entrada n
             WHERE CAST(n.data_emissao AS date) = b.data
               AND n.codigo_empresa = b.codigo_empresa
               AND n.complemento = 1
               AND n.tipo IS NULL),
         te AS MATERIALIZED (
            SELECT t.sequencial_nota_entrada, t.base_calculo, t.aliquota, t.imposto_creditado
              FROM kolta_mat.tributacao_entrada t
             WHERE t.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM cp))
               AND t.codigo_tipo_imposto = 1),
         -- the invoices they complement that belong to this bulletin's slaughter
         -- type and species group; these are older than the day, so they are read
         -- by their exact keys, not as a range that would span the history between
         og_anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_origem FROM cp
                                                           WHERE sequencial_nota_origem IS NOT NULL))),
         og_ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado
              FROM kolta_pec.acerto a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM og_anf))),
         og_oc AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM og_ac))
               AND o.codigo_empresa = b.codigo_empresa
               AND o.tipo_abate = v_tipo),
         og_it AS MATERIALIZED (
            SELECT i.sequencial_nota_entrada, i.id_especie_gado
              FROM kolta_pec.item_especie_nota i
             WHERE i.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_origem FROM cp
                                                           WHERE sequencial_nota_origem IS NOT NULL))),
         og AS (
            SELECT DISTINCT og_anf.sequencial_nota_entrada
              FROM og_anf
              JOIN og_ac ON og_ac.id_acerto = og_anf.id_acerto
              JOIN og_oc ON og_oc.id_ordem_compra_gado = og_ac.id_ordem_compra_gado
              JOIN og_it ON og_it.sequencial_nota_entrada = og_anf.sequencial_nota_entrada
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = og_it.id_especie_gado
             WHERE v_agrupado = 0 OR es.id_grupo_especie = b.id_grupo_especie)
    INSERT INTO kolta_pec.rel_demonstrativo_icms
           (id_boletim_abate, data_icms, especie_icms, serie_icms, documento_icms, cidade_icms, uf,
            base_calculo, aliquota_icms, icms_pago, numero_nfe, serie, valor_operacao,
            icms_incidente, conta_grafica)
    SELECT b.id_boletim_abate, d.data_icms, d.especie_icms, d.serie_icms, d.documento_icms,
           d.cidade_icms, d.uf, d.base_calculo, d.aliquota_icms, d.icms_pago, d.numero_nfe,
           d.serie, d.valor_operacao, d.icms_incidente, d.conta_grafica
      FROM (
            -- ordinary invoices
            SELECT coalesce(sd.data_icms, u.data_emissao) AS data_icms,
                   coalesce(nullif(sd.especie_icms, ''), 'NFP') AS especie_icms,
                   left(coalesce(nullif(sd.serie_icms, ''), u.serie), 3) AS serie_icms,
                   coalesce(nullif(sd.documento_icms, ''), doc.documento, '0') AS documento_icms,
                   coalesce(nullif(sd.cidade_icms, ''), u.cidade) AS cidade_icms,
                   coalesce(u.uf, n.uf) AS uf,
                   coalesce(u.total_base, 0) AS base_calculo,
                   coalesce(u.aliquota_icms, 0) AS aliquota_icms,
                   a.icms AS icms_pago,
                   ne.nota_entrada AS numero_nfe,
                   ne.serie,
                   coalesce(vb.bruto, 0) AS valor_operacao,
                   round(ne.aliquota_icms * coalesce(vb.bruto, 0) / 100, 2) AS icms_incidente,
                   least(a.icms, round(ne.aliquota_icms * coalesce(vb.bruto, 0) / 100, 2)) AS conta_grafica
              FROM ne
              JOIN kolta_mat.fornecedor forn ON forn.codigo_fornecedor = ne.codigo_fornecedor
              JOIN kolta_ven.entidade ent ON ent.id_entidade = forn.id_entidade
              JOIN kolta_pec.propriedade_rural ppd ON ppd.id_propriedade_rural = ne.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppd.cep
              JOIN kolta_fin.cidade n ON n.id_cidade = cep.codigo_cidade
              LEFT JOIN sd ON sd.sequencial_nota_entrada = ne.sequencial_nota_entrada
                          AND sd.id_ordem_compra_gado = ne.id_ordem_compra_gado
              LEFT JOIN np u ON u.ultima = 1
                            AND u.id_ordem_compra_gado = ne.id_ordem_compra_gado
                            AND u.id_entidade = ent.id_entidade
                            AND u.id_propriedade_rural = ne.id_propriedade_rural
              LEFT JOIN doc ON doc.id_ordem_compra_gado = ne.id_ordem_compra_gado
                           AND doc.id_entidade = ent.id_entidade
                           AND doc.id_propriedade_rural = ne.id_propriedade_rural
              LEFT JOIN nc ON nc.sequencial_nota_entrada = ne.sequencial_nota_entrada
                          AND nc.id_ordem_compra_gado = ne.id_ordem_compra_gado
              LEFT JOIN icms i ON nc.sequencial_nota_entrada IS NOT NULL
                              AND i.id_ordem_compra_gado = ne.id_ordem_compra_gado
                              AND i.id_entidade = ent.id_entidade
                              AND i.id_propriedade_rural = ne.id_propriedade_rural
              LEFT JOIN vb ON vb.sequencial_nota_entrada = ne.sequencial_nota_entrada
              CROSS JOIN LATERAL (
                    SELECT CASE WHEN coalesce(ent.regime_especial, 0) <> 0 THEN coalesce(i.icms_total, 0)
                                ELSE coalesce(i.icms_com_desconto, 0) END AS icms) a
            UNION ALL
            -- complement invoices
            SELECT NULL, NULL, NULL, NULL, cid.descricao, cid.uf,
                   te.base_calculo, te.aliquota, te.imposto_creditado,
                   cp.nota_entrada, cp.serie, NULL, te.imposto_creditado, te.imposto_creditado
              FROM cp
              JOIN te ON te.sequencial_nota_entrada = cp.sequencial_nota_entrada
              JOIN kolta_pec.propriedade_rural ppd ON ppd.id_propriedade_rural = cp.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppd.cep
              JOIN kolta_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
             WHERE cid.uf <> v_uf
               AND (cp.sequencial_nota_origem IS NULL
                    OR cp.sequencial_nota_origem IN (SELECT sequencial_nota_entrada FROM og))
           ) d
     ORDER BY d.numero_nfe, d.icms_pago;

    COMMIT;
END;
$$;
