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
-- recorded grouping decide; p_uf is the company's state (the company's own
-- state when null).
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
    SELECT * INTO b
      FROM kolta_pec.boletim_abate
     WHERE id_boletim_abate = p_boletim_abate::numeric
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Boletim de abate % não encontrado.', p_boletim_abate
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_codigo_empresa IS DISTINCT FROM b.codigo_empresa::double precision THEN
        RAISE EXCEPTION 'O boletim de abate % não é da empresa %.', p_boletim_abate, p_codigo_empresa
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM pkg_boletim_abate.verifica_empresa(b.codigo_empresa);

    IF EXISTS (SELECT 1 FROM kolta_pec.rel_demonstrativo_icms r
                WHERE r.id_boletim_abate = b.id_boletim_abate) THEN
        COMMIT;
        RETURN;
    END IF;

    v_uf := coalesce(nullif(btrim(p_uf), ''),
                     (SELECT e.uf FROM kolta_fis.empresa e WHERE e.codigo_empresa = b.codigo_empresa));
    v_agrupado := coalesce(b.agrupado_grupo_especie,
                           pkg_boletim_abate.agrupado(p_gerar_agrupado_grupo_especie));
    v_tipo := coalesce(b.tipo_abate, 'P');

    INSERT INTO kolta_pec.rel_demonstrativo_icms
           (id_boletim_abate, data_icms, especie_icms, serie_icms, documento_icms, cidade_icms, uf,
            base_calculo, aliquota_icms, icms_pago, numero_nfe, serie, valor_operacao,
            icms_incidente, conta_grafica)
    SELECT b.id_boletim_abate, d.data_icms, d.especie_icms, d.serie_icms, d.documento_icms,
           d.cidade_icms, d.uf, d.base_calculo, d.aliquota_icms, d.icms_pago, d.numero_nfe,
           d.serie, d.valor_operacao, d.icms_incidente, d.conta_grafica
      FROM (
            -- ordinary invoices
            SELECT coalesce(ac.data_icms, nfp.data_emissao) AS data_icms,
                   coalesce(nullif(ac.especie_icms, ''), 'NFP') AS especie_icms,
                   left(coalesce(nullif(ac.serie_icms, ''), nfp.serie), 3) AS serie_icms,
                   coalesce(nullif(ac.documento_icms, ''), nfp.documento) AS documento_icms,
                   coalesce(nullif(ac.cidade_icms, ''), nfp.cidade) AS cidade_icms,
                   coalesce(nfp.uf, n.uf) AS uf,
                   nfp.total_base AS base_calculo,
                   coalesce(nfp.aliquota_icms, 0) AS aliquota_icms,
                   a.icms AS icms_pago,
                   ne.nota_entrada AS numero_nfe,
                   ne.serie,
                   v.bruto AS valor_operacao,
                   v.incidente AS icms_incidente,
                   least(a.icms, v.incidente) AS conta_grafica
              FROM (SELECT DISTINCT l.sequencial_nota_entrada, l.id_ordem_compra_gado
                      FROM pkg_boletim_abate.linhas_boletim(b.data, b.codigo_empresa, b.id_grupo_especie,
                                                            v_agrupado, v_tipo, v_uf) l
                     WHERE l.localidade_uf = 'FE') f
              JOIN kolta_mat.nota_entrada ne ON ne.sequencial_nota_entrada = f.sequencial_nota_entrada
              JOIN kolta_mat.fornecedor forn ON forn.codigo_fornecedor = ne.codigo_fornecedor
              JOIN kolta_ven.entidade ent ON ent.id_entidade = forn.id_entidade
              JOIN kolta_pec.propriedade_rural ppd ON ppd.id_propriedade_rural = ne.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppd.cep
              JOIN kolta_fin.cidade n ON n.id_cidade = cep.codigo_cidade
              -- the ICMS document of the order's live settlement of this invoice
              LEFT JOIN LATERAL (
                    SELECT s.data_icms, s.especie_icms, s.serie_icms, s.documento_icms, s.cidade_icms
                      FROM kolta_pec.acerto_nota_fiscal anf
                      JOIN kolta_pec.acerto s ON s.id_acerto = anf.id_acerto
                     WHERE anf.sequencial_nota_entrada = ne.sequencial_nota_entrada
                       AND s.id_ordem_compra_gado = f.id_ordem_compra_gado
                       AND s.cancelado <> 1
                     ORDER BY s.id_acerto
                     LIMIT 1) ac ON true
              CROSS JOIN LATERAL pkg_boletim_abate.notas_produtor(
                    f.id_ordem_compra_gado, ent.id_entidade, ne.id_propriedade_rural, v_tipo) nfp
              CROSS JOIN LATERAL (
                    SELECT CASE WHEN coalesce(ent.regime_especial, 0) <> 0 THEN coalesce(p.icms_total, 0)
                                ELSE coalesce(p.icms_com_desconto, 0) END AS icms
                      FROM pkg_boletim_abate.icms_produtor(
                               f.id_ordem_compra_gado, ent.id_entidade, ne.id_propriedade_rural,
                               ne.sequencial_nota_entrada, coalesce(nfp.uf, n.uf), NULL,
                               v_agrupado, b.id_grupo_especie, true) p) a
              CROSS JOIN LATERAL (
                    SELECT coalesce(sum(s.valor_bruto), 0) AS bruto,
                           round(ne.aliquota_icms * coalesce(sum(s.valor_bruto), 0) / 100, 2) AS incidente
                      FROM kolta_pec.acerto_nota_fiscal anf
                      JOIN kolta_pec.acerto s ON s.id_acerto = anf.id_acerto
                     WHERE anf.sequencial_nota_entrada = ne.sequencial_nota_entrada
                       AND s.cancelado <> 1) v
            UNION ALL
            -- complement invoices
            SELECT NULL, NULL, NULL, NULL, cid.descricao, cid.uf,
                   t.base_calculo, t.aliquota, t.imposto_creditado,
                   ne.nota_entrada, ne.serie, NULL, t.imposto_creditado, t.imposto_creditado
              FROM kolta_mat.nota_entrada ne
              JOIN kolta_mat.tributacao_entrada t ON t.sequencial_nota_entrada = ne.sequencial_nota_entrada
              JOIN kolta_pec.propriedade_rural ppd ON ppd.id_propriedade_rural = ne.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppd.cep
              JOIN kolta_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
             WHERE CAST(ne.data_emissao AS date) = b.data
               AND ne.codigo_empresa = b.codigo_empresa
               AND ne.complemento = 1
               AND ne.tipo IS NULL
               AND t.codigo_tipo_imposto = 1
               AND cid.uf <> v_uf
               AND (ne.sequencial_nota_origem IS NULL
                    OR EXISTS (SELECT 1
                                 FROM kolta_pec.acerto_nota_fiscal anf
                                 JOIN kolta_pec.acerto s ON s.id_acerto = anf.id_acerto
                                 JOIN kolta_pec.ordem_compra_gado oc
                                   ON oc.id_ordem_compra_gado = s.id_ordem_compra_gado
                                 JOIN kolta_pec.item_especie_nota it
                                   ON it.sequencial_nota_entrada = anf.sequencial_nota_entrada
                                 JOIN kolta_pec.especie_gado es ON es.id_especie_gado = it.id_especie_gado
                                WHERE anf.sequencial_nota_entrada = ne.sequencial_nota_origem
                                  AND oc.codigo_empresa = b.codigo_empresa
                                  AND oc.tipo_abate = v_tipo
                                  AND (v_agrupado = 0 OR es.id_grupo_especie = b.id_grupo_especie)))
           ) d
     ORDER BY d.numero_nfe, d.icms_pago;

    COMMIT;
END;
$$;
