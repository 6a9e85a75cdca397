-- The ICMS credit demonstrative of a bulletin: its lines, worked out in one
-- place (linhas_demonstrativo) for the stored lines relatorio_demonst_icms
-- fills and for the values-only printout, so both print the same figures.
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
--   base_calculo    sum of the producers' invoice values of the order,
--                   producer and farm
--   icms_pago (A)   the producers' ICMS on the bulletin's species group, less
--                   the price table's discount (no discount under a special
--                   regime)
--   numero_nfe, serie   the entry invoice
--   valor_operacao  gross value of the invoice's live settlements
--   icms_incidente (B)  the entry invoice's rate on that value
--   conta_grafica (C)   A, but never more than B
-- Each figure depends on the bulletin's own purchases only, never on how many
-- other bulletins the day has. Amounts are rounded to cents where they are
-- worked out, half away from zero.
--
-- Complement invoices (complemento 1) issued that day, with their ICMS row of
-- tributacao_entrada: city and state of the farm, base, rate and credited tax;
-- ICMS paid, ICMS due and credit are the credited tax; no document and no
-- operation value. A complement belongs to one bulletin: the one of its origin
-- invoice's order's slaughter type and of the species group of the origin
-- invoice's first line. One that names no origin, or whose origin has no live
-- settlement of an order of the company, belongs to none
-- (complementos_sem_boletim lists them so the printouts can say so).
--
-- These readers run with their owner's rights, as linhas_boletim does, so that
-- the day's keys reach their indexes below the company policies: each reads
-- only rows of the company it was asked for, or of the bulletin's company, and
-- nothing when the login user may not see that company.

-- The day's other-state complement invoices of a company, each with the
-- slaughter type and species group it is credited under (null when nothing
-- ties it to a bulletin).
CREATE OR REPLACE FUNCTION pkg_boletim_abate.complementos_dia(p_data date, p_codigo_empresa numeric, p_uf text)
RETURNS TABLE (sequencial_nota_entrada numeric, nota_entrada numeric, serie text,
               id_propriedade_rural numeric, cidade text, uf text, base_calculo numeric,
               aliquota numeric, imposto_creditado numeric, tipo_abate text, id_grupo_especie numeric)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    WITH cp AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.id_propriedade_rural,
                   n.sequencial_nota_origem
              FROM kolta_mat.nota_entrada n
             WHERE CAST(n.data_emissao AS date) = p_data
               AND n.codigo_empresa = p_codigo_empresa
               AND n.complemento = 1
               AND n.tipo IS NULL
               AND (SELECT kolta.permissao_empresa(p_codigo_empresa)) = 1),
         te AS MATERIALIZED (
            SELECT t.sequencial_nota_entrada, t.base_calculo, t.aliquota, t.imposto_creditado
              FROM kolta_mat.tributacao_entrada t
             WHERE t.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM cp))
               AND t.codigo_tipo_imposto = 1
               AND t.codigo_empresa = p_codigo_empresa),
         -- the invoices they complement are older than the day, so they are
         -- read by their exact keys, not as a range spanning the history between
         og_anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_origem FROM cp
                                                           WHERE sequencial_nota_origem IS NOT NULL))
               AND a.codigo_empresa = p_codigo_empresa),
         og_ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado
              FROM kolta_pec.acerto a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM og_anf))
               AND a.codigo_empresa = p_codigo_empresa
               AND a.cancelado <> 1),
         og_oc AS MATERIALIZED (
            SELECT o.id_ordem_compra_gado, coalesce(o.tipo_abate, 'P')::text AS tipo_abate
              FROM kolta_pec.ordem_compra_gado o
             WHERE o.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM og_ac))
               AND o.codigo_empresa = p_codigo_empresa),
         -- the origin's group: that of its first line
         og_it AS MATERIALIZED (
            SELECT DISTINCT ON (i.sequencial_nota_entrada) i.sequencial_nota_entrada, es.id_grupo_especie
              FROM kolta_pec.item_especie_nota i
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = i.id_especie_gado
             WHERE i.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_origem FROM cp
                                                           WHERE sequencial_nota_origem IS NOT NULL))
               AND i.codigo_empresa = p_codigo_empresa
             ORDER BY i.sequencial_nota_entrada, i.id_item_especie_nota),
         -- the origin's order: its first live settlement's
         og AS (
            SELECT DISTINCT ON (og_anf.sequencial_nota_entrada) og_anf.sequencial_nota_entrada,
                   og_oc.tipo_abate, og_it.id_grupo_especie
              FROM og_anf
              JOIN og_ac ON og_ac.id_acerto = og_anf.id_acerto
              JOIN og_oc ON og_oc.id_ordem_compra_gado = og_ac.id_ordem_compra_gado
              JOIN og_it ON og_it.sequencial_nota_entrada = og_anf.sequencial_nota_entrada
             ORDER BY og_anf.sequencial_nota_entrada, og_ac.id_acerto)
    SELECT cp.sequencial_nota_entrada, cp.nota_entrada, cp.serie::text, cp.id_propriedade_rural,
           cid.cidade, cid.uf, te.base_calculo, te.aliquota, te.imposto_creditado,
           og.tipo_abate, og.id_grupo_especie
      FROM cp
      JOIN te ON te.sequencial_nota_entrada = cp.sequencial_nota_entrada
      JOIN pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM cp)) cid
        ON cid.id_propriedade_rural = cp.id_propriedade_rural
      LEFT JOIN og ON og.sequencial_nota_entrada = cp.sequencial_nota_origem
     WHERE cid.uf <> p_uf;
$$;

-- The demonstrative lines of a bulletin, as described above. p_agrupado is the
-- grouping for a bulletin that did not record its own. complemento tells the
-- complement lines apart; the lines come in the printed order.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.linhas_demonstrativo(p_boletim_abate numeric, p_agrupado numeric)
RETURNS TABLE (complemento integer, sequencial_nota_entrada numeric, data_icms date, especie_icms text,
               serie_icms text, documento_icms text, cidade_icms text, uf text, base_calculo numeric,
               aliquota_icms numeric, icms_pago numeric, numero_nfe numeric, serie text,
               valor_operacao numeric, icms_incidente numeric, conta_grafica numeric)
LANGUAGE sql
STABLE
-- The day's rows are read by the keys the day uses and joined by hashing, as in linhas_boletim.
SET enable_nestloop = off
SET enable_mergejoin = off
SET jit = off
SET max_parallel_workers_per_gather = 0
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    WITH v AS MATERIALIZED (
            SELECT ba.id_boletim_abate, ba.data, ba.codigo_empresa, ba.id_grupo_especie,
                   coalesce(ba.agrupado_grupo_especie, p_agrupado) AS agrupado,
                   coalesce(ba.tipo_abate, 'P')::text AS tipo, e.uf::text AS uf
              FROM kolta_pec.boletim_abate ba
              JOIN kolta_fis.empresa e ON e.codigo_empresa = ba.codigo_empresa
             WHERE ba.id_boletim_abate = p_boletim_abate
               AND ba.codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])),
         f AS MATERIALIZED (
            SELECT DISTINCT l.sequencial_nota_entrada, l.id_ordem_compra_gado
              FROM v
             CROSS JOIN LATERAL pkg_boletim_abate.linhas_boletim(v.data, v.codigo_empresa, v.id_grupo_especie,
                                                                 v.agrupado, v.tipo, v.uf, 'FE') l),
         ne AS MATERIALIZED (
            SELECT n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.aliquota_icms,
                   n.id_propriedade_rural, n.codigo_fornecedor, f.id_ordem_compra_gado
              FROM kolta_mat.nota_entrada n
              JOIN f ON f.sequencial_nota_entrada = n.sequencial_nota_entrada
             WHERE n.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM f))
               AND n.codigo_empresa = (SELECT v.codigo_empresa FROM v)),
         anf AS MATERIALIZED (
            SELECT a.id_acerto, a.sequencial_nota_entrada, a.tipo_nota
              FROM kolta_pec.acerto_nota_fiscal a
             WHERE a.sequencial_nota_entrada = ANY (ARRAY(SELECT sequencial_nota_entrada FROM f))
               AND a.codigo_empresa = (SELECT v.codigo_empresa FROM v)),
         ac AS MATERIALIZED (
            SELECT a.id_acerto, a.id_ordem_compra_gado, a.cancelado, a.valor_bruto, a.data_icms,
                   a.especie_icms, a.serie_icms, a.documento_icms, a.cidade_icms
              FROM kolta_pec.acerto a
             WHERE a.id_acerto = ANY (ARRAY(SELECT id_acerto FROM anf))
               AND a.codigo_empresa = (SELECT v.codigo_empresa FROM v)),
         nfp AS MATERIALIZED (
            SELECT n.id_nota_fiscal_produtor, n.id_ordem_compra_gado, n.id_entidade, n.id_propriedade_rural,
                   n.numero_nota_fiscal_produtor, n.serie, n.data_emissao, n.aliquota_icms, n.valor_total
              FROM kolta_pec.nota_fiscal_produtor n
             WHERE n.id_ordem_compra_gado = ANY (ARRAY(SELECT id_ordem_compra_gado FROM f))
               AND n.codigo_empresa = (SELECT v.codigo_empresa FROM v)),
         infp AS MATERIALIZED (
            SELECT i.id_nota_fiscal_produtor, i.id_especie_gado, i.valor
              FROM kolta_pec.item_nota_fiscal_produtor i
             WHERE i.id_nota_fiscal_produtor = ANY (ARRAY(SELECT id_nota_fiscal_produtor FROM nfp))
               AND i.codigo_empresa = (SELECT v.codigo_empresa FROM v)),
         fz_nfp AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM nfp))),
         ent AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.produtores_fornecedores(ARRAY(SELECT DISTINCT codigo_fornecedor FROM ne))),
         fz_ne AS MATERIALIZED (
            SELECT * FROM pkg_boletim_abate.local_propriedades(ARRAY(SELECT DISTINCT id_propriedade_rural FROM ne))),
         -- the producers' invoices of each order, producer and farm, with the
         -- farm's city; runs of consecutive numbers share a sequencia
         np AS (
            SELECT n.*, c.cidade, c.uf,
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
              JOIN fz_nfp c ON c.id_propriedade_rural = n.id_propriedade_rural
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
                      CROSS JOIN v
                     WHERE v.agrupado = 0 OR eg.id_grupo_especie = v.id_grupo_especie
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
             WHERE anf.tipo_nota <> 'C'
               AND ac.cancelado <> 1)
    SELECT d.*
      FROM (
            -- ordinary invoices
            SELECT 0 AS complemento, ne.sequencial_nota_entrada, coalesce(sd.data_icms, u.data_emissao) AS data_icms,
                   coalesce(nullif(sd.especie_icms, ''), 'NFP') AS especie_icms,
                   left(coalesce(nullif(sd.serie_icms, ''), u.serie), 3) AS serie_icms,
                   coalesce(nullif(sd.documento_icms, ''), doc.documento, '0') AS documento_icms,
                   coalesce(nullif(sd.cidade_icms, ''), u.cidade) AS cidade_icms,
                   coalesce(u.uf, n.uf) AS uf,
                   coalesce(u.total_base, 0) AS base_calculo,
                   coalesce(u.aliquota_icms, 0) AS aliquota_icms,
                   round(a.icms, 2) AS icms_pago,
                   ne.nota_entrada AS numero_nfe,
                   ne.serie,
                   coalesce(vb.bruto, 0) AS valor_operacao,
                   round(ne.aliquota_icms * coalesce(vb.bruto, 0) / 100, 2) AS icms_incidente,
                   least(round(a.icms, 2), round(ne.aliquota_icms * coalesce(vb.bruto, 0) / 100, 2)) AS conta_grafica
              FROM ne
              JOIN ent ON ent.codigo_fornecedor = ne.codigo_fornecedor
              JOIN fz_ne n ON n.id_propriedade_rural = ne.id_propriedade_rural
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
            SELECT 1, c.sequencial_nota_entrada, NULL, NULL, NULL, NULL, c.cidade, c.uf,
                   c.base_calculo, c.aliquota, c.imposto_creditado, c.nota_entrada, c.serie, NULL,
                   c.imposto_creditado, c.imposto_creditado
              FROM v
             CROSS JOIN LATERAL pkg_boletim_abate.complementos_dia(v.data, v.codigo_empresa, v.uf) c
             WHERE c.tipo_abate = v.tipo
               AND (v.agrupado = 0 OR c.id_grupo_especie = v.id_grupo_especie)
           ) d
     ORDER BY d.numero_nfe, d.sequencial_nota_entrada, d.complemento;
$$;

-- The numbers of the day's other-state complement invoices of a bulletin's
-- company that no bulletin of the day credits.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.complementos_sem_boletim(p_boletim_abate numeric)
RETURNS TABLE (nota_entrada numeric)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT c.nota_entrada
      FROM kolta_pec.boletim_abate ba
      JOIN kolta_fis.empresa e ON e.codigo_empresa = ba.codigo_empresa
     CROSS JOIN LATERAL pkg_boletim_abate.complementos_dia(ba.data, ba.codigo_empresa, e.uf) c
     WHERE ba.id_boletim_abate = p_boletim_abate
       AND ba.codigo_empresa = ANY ((SELECT kolta.empresas_permitidas())::numeric[])
       AND NOT EXISTS (SELECT 1 FROM kolta_pec.boletim_abate x
                        WHERE x.codigo_empresa = ba.codigo_empresa
                          AND x.data = ba.data
                          AND coalesce(x.tipo_abate, 'P') = c.tipo_abate
                          AND (coalesce(x.agrupado_grupo_especie, 1) = 0
                               OR x.id_grupo_especie = c.id_grupo_especie))
     ORDER BY c.nota_entrada;
$$;

REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.complementos_dia(date, numeric, text),
                          pkg_boletim_abate.linhas_demonstrativo(numeric, numeric),
                          pkg_boletim_abate.complementos_sem_boletim(numeric)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.complementos_dia(date, numeric, text),
                         pkg_boletim_abate.linhas_demonstrativo(numeric, numeric),
                         pkg_boletim_abate.complementos_sem_boletim(numeric)
    TO kolta_user;

-- relatorio_demonst_icms: fills the lines of a bulletin's ICMS credit
-- demonstrative (rel_demonstrativo_icms) and commits. A bulletin that already
-- has lines keeps them: they may hold the user's corrections. As for the
-- bulletin lines, the bulletin's own day, company, group, type and recorded
-- grouping decide. The own state is always the company's: p_uf is kept for
-- callers and not read, so no caller can turn other states' invoices into
-- own-state ones. preenche_linhas_demonstrativo does the work with its owner's
-- rights, as preenche_linhas_boletim does.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.preenche_linhas_demonstrativo(
    p_boletim_abate double precision,
    p_codigo_empresa double precision,
    p_gerar_agrupado_grupo_especie double precision)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    b kolta_pec.boletim_abate%ROWTYPE;
BEGIN
    PERFORM pkg_boletim_abate.planejar_dia();
    b := pkg_boletim_abate.boletim_para_relatorio(p_boletim_abate, p_codigo_empresa);

    IF EXISTS (SELECT 1 FROM kolta_pec.rel_demonstrativo_icms r
                WHERE r.id_boletim_abate = b.id_boletim_abate) THEN
        RETURN;
    END IF;

    INSERT INTO kolta_pec.rel_demonstrativo_icms
           (id_boletim_abate, data_icms, especie_icms, serie_icms, documento_icms, cidade_icms, uf,
            base_calculo, aliquota_icms, icms_pago, numero_nfe, serie, valor_operacao,
            icms_incidente, conta_grafica)
    SELECT b.id_boletim_abate, d.data_icms, d.especie_icms, d.serie_icms, d.documento_icms,
           d.cidade_icms, d.uf, d.base_calculo, d.aliquota_icms, d.icms_pago, d.numero_nfe,
           d.serie, d.valor_operacao, d.icms_incidente, d.conta_grafica
      FROM pkg_boletim_abate.linhas_demonstrativo(
               b.id_boletim_abate,
               CASE WHEN b.agrupado_grupo_especie IS NULL
                    THEN pkg_boletim_abate.agrupado(p_gerar_agrupado_grupo_especie) END) d;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.preenche_linhas_demonstrativo(double precision, double precision, double precision)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.preenche_linhas_demonstrativo(double precision, double precision, double precision)
    TO kolta_user;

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
BEGIN
    PERFORM pkg_boletim_abate.preenche_linhas_demonstrativo(p_boletim_abate, p_codigo_empresa,
                                                            p_gerar_agrupado_grupo_especie);
    COMMIT;
END;
$$;
