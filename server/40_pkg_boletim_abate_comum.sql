-- pkg_boletim_abate: helpers shared by the bulletin routines.
--
-- Bulletin numbering: NUMERO runs from 1 within ANO (the year of DATA) for each
-- company and slaughter type (null counts as 'P'); the species groups of a day
-- share that series, numbered in group order. (codigo_empresa, ano, numero,
-- tipo) is therefore the key saldo_proximo_boletim looks a bulletin up by, and
-- NUMERO - 1 of the same company, year and type is the bulletin generated before.

-- The slaughter type of a call: 'P' or 'T'; null or blank counts as 'P'.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.tipo_abate(p_tipo_abate text)
RETURNS text
LANGUAGE plpgsql
IMMUTABLE
AS $$
DECLARE
    v_tipo text := upper(coalesce(nullif(btrim(p_tipo_abate), ''), 'P'));
BEGIN
    IF v_tipo NOT IN ('P', 'T') THEN
        RAISE EXCEPTION 'Tipo de abate inválido: "%". Use P (próprio) ou T (terceiro).', p_tipo_abate
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN v_tipo;
END;
$$;

-- The grouping flag of a call: 1 one bulletin per species group, 0 one for all.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.agrupado(p_agrupado double precision)
RETURNS numeric
LANGUAGE plpgsql
IMMUTABLE
AS $$
BEGIN
    IF p_agrupado IS NULL OR p_agrupado NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Agrupamento por grupo de espécie inválido: "%". Use 1 ou 0.', p_agrupado
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN p_agrupado::numeric;
END;
$$;

-- Refuses work on a company the login user may not see.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.verifica_empresa(p_codigo_empresa numeric)
RETURNS void
LANGUAGE plpgsql
STABLE
AS $$
BEGIN
    IF p_codigo_empresa IS NULL THEN
        RAISE EXCEPTION 'Informe a empresa do boletim de abate.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(kolta.permissao_empresa(p_codigo_empresa), 0) <> 1 THEN
        RAISE EXCEPTION 'Usuário sem permissão para a empresa %.', p_codigo_empresa
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- The producers' invoices of a purchase order, producer and farm: their
-- numbers written as runs ("101 a 103 e 105"; "0" when there is none), the
-- series, city, state, rate and issue date of the highest-numbered one, and
-- the sums of their values and ICMS.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.notas_produtor(
    p_ordem_compra_gado numeric, p_entidade numeric, p_propriedade_rural numeric, p_tipo_abate text)
RETURNS TABLE (documento text, serie text, cidade text, uf text, aliquota_icms numeric,
               data_emissao date, total_base numeric, total_icms numeric)
LANGUAGE sql
STABLE
AS $$
    WITH nfp AS (
        SELECT n.numero_nota_fiscal_produtor AS numero, n.serie, cid.descricao AS cidade, cid.uf,
               n.aliquota_icms, n.data_emissao, n.valor_total, n.valor_icms,
               n.numero_nota_fiscal_produtor
                 - row_number() OVER (ORDER BY n.numero_nota_fiscal_produtor) AS sequencia,
               row_number() OVER (ORDER BY n.numero_nota_fiscal_produtor DESC,
                                           n.id_nota_fiscal_produtor DESC) AS ultima
          FROM kolta_pec.nota_fiscal_produtor n
          JOIN kolta_pec.ordem_compra_gado ocg ON ocg.id_ordem_compra_gado = n.id_ordem_compra_gado
          JOIN kolta_pec.propriedade_rural ppr ON ppr.id_propriedade_rural = n.id_propriedade_rural
          JOIN kolta_fin.cep ON cep.cep = ppr.cep
          JOIN kolta_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
         WHERE ocg.id_ordem_compra_gado = p_ordem_compra_gado
           AND n.id_entidade = p_entidade
           AND ocg.tipo_abate = p_tipo_abate
           AND ppr.id_propriedade_rural = p_propriedade_rural
    ),
    corridas AS (
        SELECT min(numero) AS primeiro, max(numero) AS ultimo, count(*) AS notas
          FROM nfp
         GROUP BY sequencia
    )
    SELECT coalesce((SELECT string_agg(CASE WHEN notas = 1 THEN primeiro::text
                                            ELSE primeiro || ' a ' || ultimo END,
                                       ' e ' ORDER BY primeiro)
                       FROM corridas), '0'),
           u.serie, u.cidade, u.uf, u.aliquota_icms, u.data_emissao,
           coalesce((SELECT sum(valor_total) FROM nfp), 0),
           coalesce((SELECT sum(valor_icms) FROM nfp), 0)
      FROM (SELECT 1) um
      LEFT JOIN nfp u ON u.ultima = 1;
$$;

-- The producers' ICMS behind an entry invoice: over the producers' invoices of
-- the purchase order, producer and farm, per invoice and species, the ICMS at
-- the invoice's rate, and that ICMS less the discount the price table gives
-- for the species in the state of origin (rounded to cents per invoice and
-- species). Only species p_especie when given, else the species of group
-- p_grupo_especie when p_agrupado is 1. notas = 0 when no invoice qualifies.
-- The entry invoice must be one of the order's settlement invoices that is not
-- a complement ('C').
CREATE OR REPLACE FUNCTION pkg_boletim_abate.icms_produtor(
    p_ordem_compra_gado numeric, p_entidade numeric, p_propriedade_rural numeric,
    p_nota_entrada numeric, p_uf text, p_especie numeric, p_agrupado numeric,
    p_grupo_especie numeric, p_calcular boolean)
RETURNS TABLE (notas bigint, icms_total numeric, icms_com_desconto numeric)
LANGUAGE sql
STABLE
AS $$
    SELECT count(*),
           sum(e.icms_especie),
           sum(round(e.icms_especie - e.icms_especie * e.desconto_icms / 100, 2))
      FROM (SELECT sum(infp.valor) * nfp.aliquota_icms / 100 AS icms_especie, pcg.desconto_icms
              FROM kolta_pec.nota_fiscal_produtor nfp
              JOIN kolta_pec.item_nota_fiscal_produtor infp
                ON infp.id_nota_fiscal_produtor = nfp.id_nota_fiscal_produtor
              JOIN kolta_pec.especie_gado eg ON eg.id_especie_gado = infp.id_especie_gado
              JOIN kolta_pec.pauta_compra_gado pcg ON pcg.id_especie_gado = infp.id_especie_gado
                                                  AND pcg.uf = p_uf
             WHERE p_calcular
               AND nfp.id_ordem_compra_gado = p_ordem_compra_gado
               AND nfp.id_entidade = p_entidade
               AND nfp.id_propriedade_rural = p_propriedade_rural
               AND (p_especie IS NULL OR infp.id_especie_gado = p_especie)
               AND (coalesce(p_agrupado, 0) = 0 OR eg.id_grupo_especie = p_grupo_especie)
               AND EXISTS (SELECT 1
                             FROM kolta_pec.acerto_nota_fiscal anf
                             JOIN kolta_pec.acerto ace ON ace.id_acerto = anf.id_acerto
                            WHERE anf.sequencial_nota_entrada = p_nota_entrada
                              AND anf.tipo_nota <> 'C'
                              AND ace.id_ordem_compra_gado = nfp.id_ordem_compra_gado)
             GROUP BY nfp.id_nota_fiscal_produtor, infp.id_especie_gado,
                      nfp.aliquota_icms, pcg.desconto_icms) e;
$$;

-- The day's entry-invoice lines of one bulletin, one row per invoice line and
-- purchase order, with the values its printouts show: locality ('DE' when the
-- farm lies in p_uf, else 'FE'), head, taxed value, weight and credit (not yet
-- cut to cents).
--
-- A line counts when its invoice is an ordinary one (complemento 0, tipo null)
-- issued that day to the company, it has a live (not cancelled) settlement of
-- a purchase order of the company and slaughter type, and that settlement's
-- lots carry a weight for the line's species.
--
-- Own-state lines: taxed value = the line's value; credit = value x rate.
-- Other-state lines: the producers' ICMS on the species (from their invoices of
-- the order, producer and farm, at the price table's discount of the origin
-- state) is added to the value to give the taxed value; the credit is that ICMS
-- with the discount, or without it for a producer under a special regime, or
-- value x rate when there is no producer invoice; and never more than the
-- line's rate on its taxed value.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.linhas_boletim(
    p_data date, p_codigo_empresa numeric, p_grupo_especie numeric,
    p_agrupado numeric, p_tipo_abate text, p_uf text)
RETURNS TABLE (localidade_uf text, sequencial_nota_entrada numeric, id_ordem_compra_gado numeric,
               descricao_grupo text, descricao_especie text, quantidade numeric,
               valor_tributado numeric, peso numeric, valor_credito numeric)
LANGUAGE sql
STABLE
AS $$
    SELECT CASE WHEN l.uf = p_uf THEN 'DE' ELSE 'FE' END,
           l.sequencial_nota_entrada, l.id_ordem_compra_gado, l.grupo, l.especie, l.quantidade,
           CASE WHEN l.uf = p_uf THEN l.valor_total
                ELSE l.valor_total + coalesce(o.icms_total, 0) END,
           l.peso,
           CASE WHEN l.uf = p_uf THEN l.valor_total * l.aliquota_icms / 100
                ELSE least(CASE WHEN o.notas = 0 THEN l.valor_total * l.aliquota_icms / 100
                                WHEN l.regime_especial <> 0 THEN o.icms_total
                                ELSE o.icms_com_desconto END,
                           l.aliquota_icms * (l.valor_total + coalesce(o.icms_total, 0)) / 100)
           END
      FROM (SELECT ne.sequencial_nota_entrada, ne.id_propriedade_rural, ent.id_entidade,
                   coalesce(ent.regime_especial, 0) AS regime_especial, cid.uf,
                   gr.descricao AS grupo, es.descricao AS especie, it.id_especie_gado,
                   it.quantidade, it.valor_total, it.aliquota_icms,
                   s.id_ordem_compra_gado, s.peso
              FROM kolta_mat.nota_entrada ne
              JOIN kolta_pec.item_especie_nota it ON it.sequencial_nota_entrada = ne.sequencial_nota_entrada
              JOIN kolta_pec.especie_gado es ON es.id_especie_gado = it.id_especie_gado
              JOIN kolta_pec.grupo_especie gr ON gr.id_grupo_especie = es.id_grupo_especie
              JOIN kolta_pec.propriedade_rural ppd ON ppd.id_propriedade_rural = ne.id_propriedade_rural
              JOIN kolta_fin.cep ON cep.cep = ppd.cep
              JOIN kolta_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade
              JOIN kolta_mat.fornecedor forn ON forn.codigo_fornecedor = ne.codigo_fornecedor
              JOIN kolta_ven.entidade ent ON ent.id_entidade = forn.id_entidade
              CROSS JOIN LATERAL (
                    SELECT oc.id_ordem_compra_gado, sum(lap.peso) AS peso
                      FROM kolta_pec.acerto_nota_fiscal anf
                      JOIN kolta_pec.acerto ac ON ac.id_acerto = anf.id_acerto
                      JOIN kolta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = ac.id_ordem_compra_gado
                      JOIN kolta_pec.acerto_lote al ON al.id_acerto = ac.id_acerto
                      JOIN kolta_pec.lote_abate lta ON lta.id_lote_abate = al.id_lote_abate
                                                   AND lta.id_ordem_compra_gado = oc.id_ordem_compra_gado
                      JOIN kolta_pec.lote_abate_preco lap ON lap.id_lote_abate = lta.id_lote_abate
                                                         AND lap.id_especie_gado_nota = it.id_especie_gado
                     WHERE anf.sequencial_nota_entrada = ne.sequencial_nota_entrada
                       AND ac.cancelado <> 1
                       AND oc.tipo_abate = p_tipo_abate
                       AND oc.codigo_empresa = p_codigo_empresa
                     GROUP BY oc.id_ordem_compra_gado) s
             WHERE CAST(ne.data_emissao AS date) = p_data
               AND ne.codigo_empresa = p_codigo_empresa
               AND ne.complemento = 0
               AND ne.tipo IS NULL
               AND (p_agrupado = 0 OR gr.id_grupo_especie = p_grupo_especie)) l
      CROSS JOIN LATERAL pkg_boletim_abate.icms_produtor(
                    l.id_ordem_compra_gado, l.id_entidade, l.id_propriedade_rural,
                    l.sequencial_nota_entrada, l.uf, l.id_especie_gado, NULL, NULL,
                    l.uf <> p_uf) o;
$$;
