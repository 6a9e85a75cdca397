-- Synthetic purchase history for performance work; not part of the schema that
-- scripts/db-up loads. Needs the registers of the demonstration data (farms
-- with their producers and suppliers, species, price table, the company).
--
--   CALL kolta_tools.gerar_historico(first_day, days, invoices_per_day
--                                    [, company [, with_bulletins]]);
--
-- Every day gets invoices_per_day purchases, each one purchase order with its
-- receipt, one producer's invoice, one entry invoice with one species line, a
-- settlement (one in 500 cancelled), a lot and its weight; farms, species and
-- slaughter types (one in ten for third parties) rotate. with_bulletins also
-- files the days' bulletins, numbered per year and type as generation does,
-- with their printed lines and kept movement. One purchase in 200 also gets
-- a complement invoice.
-- Rows are made set-based, a table at a time, with ids in one block past every
-- id in use; the sequences are moved past the block. Run it as a superuser:
-- foreign keys are not checked row by row while it loads.

CREATE SCHEMA IF NOT EXISTS kolta_tools;

CREATE OR REPLACE PROCEDURE kolta_tools.gerar_historico(
    p_primeiro_dia date,
    p_dias integer,
    p_notas_por_dia integer,
    p_codigo_empresa numeric DEFAULT 1,
    p_com_boletins boolean DEFAULT true)
LANGUAGE plpgsql
AS $$
DECLARE
    v_base   bigint;
    v_total  bigint := p_dias::bigint * p_notas_por_dia;
    v_uf     text;
    v_seq    text;
    v_mes    date;
    v_seqs   text[] := ARRAY['kolta_pec.sq_ordem_compra_gado', 'kolta_pec.sq_recebimento_gado',
                             'kolta_pec.sq_nota_fiscal_produtor', 'kolta_pec.sq_item_nota_fiscal_produtor',
                             'kolta_mat.sq_nota_entrada', 'kolta_pec.sq_item_especie_nota',
                             'kolta_pec.sq_acerto', 'kolta_pec.sq_lote_abate',
                             'kolta_pec.sq_lote_abate_preco', 'kolta_pec.sq_item_ordem_compra_gado'];
BEGIN
    SELECT e.uf INTO v_uf FROM kolta_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa;
    IF v_uf IS NULL THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa;
    END IF;

    -- The rows are consistent by construction: skip the per-row foreign key
    -- checks, which would cost more than the inserts (needs a superuser), and
    -- the triggers that copy a parent's company: every row names it here.
    SET LOCAL session_replication_role = replica;

    v_base := 0;
    FOREACH v_seq IN ARRAY v_seqs LOOP
        v_base := greatest(v_base, nextval(v_seq));
    END LOOP;
    v_base := greatest(v_base,
                       (SELECT coalesce(max(nota_entrada), 0) FROM kolta_mat.nota_entrada),
                       (SELECT coalesce(max(numero_nota_fiscal_produtor), 0)
                          FROM kolta_pec.nota_fiscal_produtor)) + 1;

    CREATE TEMP TABLE hist_fazenda ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY p.id_propriedade_rural) - 1)::integer AS idx,
           p.id_propriedade_rural, p.id_entidade, f.codigo_fornecedor, c.uf, c.descricao AS cidade,
           CASE WHEN c.uf = v_uf THEN 12
                WHEN c.uf IN ('AC', 'AL', 'AM', 'AP', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MS', 'MT',
                              'PA', 'PB', 'PE', 'PI', 'RN', 'RO', 'RR', 'SE', 'TO') THEN 7
                ELSE 12 END AS aliquota
      FROM kolta_pec.propriedade_rural p
      JOIN (SELECT id_entidade, min(codigo_fornecedor) AS codigo_fornecedor
              FROM kolta_mat.fornecedor GROUP BY id_entidade) f ON f.id_entidade = p.id_entidade
      JOIN kolta_fin.cep ON cep.cep = p.cep
      JOIN kolta_fin.cidade c ON c.id_cidade = cep.codigo_cidade;

    CREATE TEMP TABLE hist_especie ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY id_especie_gado) - 1)::integer AS idx, id_especie_gado
      FROM kolta_pec.especie_gado;

    IF NOT EXISTS (SELECT 1 FROM hist_fazenda) OR NOT EXISTS (SELECT 1 FROM hist_especie) THEN
        RAISE EXCEPTION 'Cadastre propriedades rurais e espécies antes de gerar o histórico.';
    END IF;

    -- One row per purchase: every id is v_base + g.
    CREATE TEMP TABLE hist ON COMMIT DROP AS
    SELECT v_base + g AS id, g, p_primeiro_dia + d AS dia,
           CASE WHEN (k / 10) % 10 = 0 THEN 'T' ELSE 'P' END AS tipo_abate,
           CASE WHEN g % 500 = 0 THEN 1 ELSE 0 END AS cancelado,
           f.id_propriedade_rural, f.id_entidade, f.codigo_fornecedor, f.uf, f.cidade, f.aliquota,
           e.id_especie_gado, 5 + g % 16 AS quantidade,
           coalesce(pc.valor_pauta, 3000) AS pauta,
           coalesce(pc.valor_pauta, 3000) - 50 + g % 100 AS preco,
           240 + g % 40 AS kg
      FROM generate_series(0, p_dias - 1) AS d
     CROSS JOIN generate_series(0, p_notas_por_dia - 1) AS k
     CROSS JOIN LATERAL (SELECT d::bigint * p_notas_por_dia + k AS g) gg
      JOIN hist_fazenda f ON f.idx = k % (SELECT count(*) FROM hist_fazenda)
      JOIN hist_especie e ON e.idx = (g * 7 + d) % (SELECT count(*) FROM hist_especie)
      LEFT JOIN kolta_pec.pauta_compra_gado pc ON pc.id_especie_gado = e.id_especie_gado
                                              AND pc.uf = f.uf
     ORDER BY g;
    -- Temporary tables get no automatic statistics, and the joins below need them.
    ANALYZE hist;

    INSERT INTO kolta_pec.ordem_compra_gado
           (id_ordem_compra_gado, codigo_empresa, tipo_abate, data_compra, data_abate,
            id_entidade, id_propriedade_rural)
    SELECT id, p_codigo_empresa, tipo_abate, dia - 4, dia, id_entidade, id_propriedade_rural FROM hist;

    INSERT INTO kolta_pec.item_ordem_compra_gado
           (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade,
            valor_unitario, valor_pauta, codigo_empresa)
    SELECT id, id, id_especie_gado, quantidade, preco, pauta, p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.recebimento_gado
           (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade, codigo_empresa)
    SELECT id, id, dia - 1 + time '18:00', quantidade, p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.nota_fiscal_produtor
           (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade,
            numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms, valor_total, valor_icms,
            codigo_empresa)
    SELECT id, id, id_propriedade_rural, id_entidade, id, '1', dia - 2, aliquota,
           quantidade * pauta, round(quantidade * pauta * aliquota / 100, 2), p_codigo_empresa
      FROM hist;

    INSERT INTO kolta_pec.item_nota_fiscal_produtor
           (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor,
            codigo_empresa)
    SELECT id, id, id_especie_gado, quantidade, quantidade * pauta, p_codigo_empresa FROM hist;

    INSERT INTO kolta_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
            id_propriedade_rural, codigo_fornecedor, complemento, tipo, valor_total)
    SELECT id, p_codigo_empresa, id, '1', dia + time '08:00', aliquota, id_propriedade_rural,
           codigo_fornecedor, 0, NULL, quantidade * preco
      FROM hist;

    INSERT INTO kolta_pec.item_especie_nota
           (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario,
            valor_total, aliquota_icms, codigo_empresa)
    SELECT id, id, id_especie_gado, quantidade, preco, quantidade * preco, aliquota, p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.acerto
           (id_acerto, id_ordem_compra_gado, data_acerto, cancelado, valor_bruto, icms_origem, codigo_empresa)
    SELECT id, id, dia, cancelado, quantidade * preco,
           CASE WHEN uf = v_uf THEN 0 ELSE round(quantidade * pauta * aliquota / 100, 2) END, p_codigo_empresa
      FROM hist;

    INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota, codigo_empresa)
    SELECT id, id, 'N', p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.lote_abate
           (id_lote_abate, id_ordem_compra_gado, numero_lote, data_abate, codigo_empresa)
    SELECT id, id, g % 1000, dia, p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.acerto_lote (id_acerto, id_lote_abate, codigo_empresa)
    SELECT id, id, p_codigo_empresa FROM hist;

    INSERT INTO kolta_pec.lote_abate_preco
           (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota, quantidade, peso, preco_arroba,
            codigo_empresa)
    SELECT id, id, id_especie_gado, quantidade, quantidade * kg, 300, p_codigo_empresa FROM hist;

    -- One purchase in 200 gets a complement invoice the same day, ids in a
    -- second block.
    INSERT INTO kolta_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
            id_propriedade_rural, codigo_fornecedor, complemento, sequencial_nota_origem, tipo, valor_total)
    SELECT v_total + id, p_codigo_empresa, v_total + id, '1', dia + time '17:00', aliquota,
           id_propriedade_rural, codigo_fornecedor, 1, id, NULL, 100 + g % 300
      FROM hist WHERE g % 200 = 7;

    INSERT INTO kolta_mat.tributacao_entrada
           (sequencial_nota_entrada, codigo_tipo_imposto, base_calculo, aliquota, valor_imposto, imposto_creditado,
            codigo_empresa)
    SELECT v_total + id, 1, 100 + g % 300, aliquota, round((100 + g % 300) * aliquota / 100, 2),
           round((100 + g % 300) * aliquota / 100, 2), p_codigo_empresa
      FROM hist WHERE g % 200 = 7;

    INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota, codigo_empresa)
    SELECT id, v_total + id, 'C', p_codigo_empresa FROM hist WHERE g % 200 = 7;

    IF p_com_boletins THEN
        INSERT INTO kolta_pec.boletim_abate
               (codigo_empresa, data, numero, ano, id_grupo_especie, agrupado_grupo_especie,
                tipo_abate, saldo_proximo_boletim)
        SELECT p_codigo_empresa, b.dia,
               coalesce((SELECT max(x.numero) FROM kolta_pec.boletim_abate x
                          WHERE x.codigo_empresa = p_codigo_empresa
                            AND x.ano = extract(year FROM b.dia)
                            AND coalesce(x.tipo_abate, 'P') = b.tipo_abate), 0)
                 + row_number() OVER (PARTITION BY extract(year FROM b.dia), b.tipo_abate
                                      ORDER BY b.dia, b.id_grupo_especie),
               extract(year FROM b.dia), b.id_grupo_especie, 1, b.tipo_abate, 0
          FROM (SELECT DISTINCT h.dia, h.tipo_abate, es.id_grupo_especie
                  FROM hist h
                  JOIN kolta_pec.especie_gado es ON es.id_especie_gado = h.id_especie_gado) b
         ORDER BY b.dia, b.tipo_abate, b.id_grupo_especie;
        ANALYZE kolta_pec.boletim_abate;

        -- Their printed lines, as a user would have left them.
        INSERT INTO kolta_pec.rel_boletim_abate
               (id_boletim_abate, codigo_empresa, localidade_uf, descricao_especie_grupo, descricao_especie_gado,
                quantidade, valor_unitario, valor_total, peso, valor_credito)
        SELECT b.id_boletim_abate, b.codigo_empresa, CASE WHEN h.uf = v_uf THEN 'DE' ELSE 'FE' END, gr.descricao, es.descricao,
               sum(h.quantidade), round(sum(h.quantidade * h.preco) / sum(h.quantidade), 2),
               sum(h.quantidade * h.preco), sum(h.quantidade * h.kg),
               round(sum(h.quantidade * h.preco * h.aliquota / 100), 2)
          FROM hist h
          JOIN kolta_pec.especie_gado es ON es.id_especie_gado = h.id_especie_gado
          JOIN kolta_pec.grupo_especie gr ON gr.id_grupo_especie = es.id_grupo_especie
          JOIN kolta_pec.boletim_abate b ON b.codigo_empresa = p_codigo_empresa AND b.data = h.dia
                                        AND b.tipo_abate = h.tipo_abate
                                        AND b.id_grupo_especie = es.id_grupo_especie
         WHERE h.cancelado = 0
         GROUP BY b.id_boletim_abate, b.codigo_empresa, 3, gr.descricao, es.descricao;

        INSERT INTO kolta_pec.rel_demonstrativo_icms
               (id_boletim_abate, codigo_empresa, data_icms, especie_icms, serie_icms, documento_icms, cidade_icms,
                uf, base_calculo, aliquota_icms, icms_pago, numero_nfe, serie, valor_operacao,
                icms_incidente, conta_grafica)
        SELECT b.id_boletim_abate, b.codigo_empresa, h.dia - 2, 'NFP', '1', h.id::text, h.cidade, h.uf,
               h.quantidade * h.pauta, h.aliquota, round(h.quantidade * h.pauta * h.aliquota / 100, 2),
               h.id, '1', h.quantidade * h.preco, round(h.quantidade * h.preco * h.aliquota / 100, 2),
               least(round(h.quantidade * h.pauta * h.aliquota / 100, 2),
                     round(h.quantidade * h.preco * h.aliquota / 100, 2))
          FROM hist h
          JOIN kolta_pec.especie_gado es ON es.id_especie_gado = h.id_especie_gado
          JOIN kolta_pec.boletim_abate b ON b.codigo_empresa = p_codigo_empresa AND b.data = h.dia
                                        AND b.tipo_abate = h.tipo_abate
                                        AND b.id_grupo_especie = es.id_grupo_especie
         WHERE h.cancelado = 0 AND h.uf <> v_uf
         ORDER BY b.id_boletim_abate, h.id;
    END IF;

    FOREACH v_seq IN ARRAY v_seqs LOOP
        PERFORM setval(v_seq, v_base + 2 * v_total);
    END LOOP;

    -- The triggers that note changed days did not fire: no kept movement stands.
    INSERT INTO kolta_pec.alteracao_movimento (codigo_empresa, dia)
    SELECT e.codigo_empresa, '-infinity' FROM kolta_fis.empresa e ON CONFLICT DO NOTHING;

    -- The filed bulletins' movement is kept, as generation keeps it, a month at a time.
    IF p_com_boletins THEN
        FOR v_mes IN SELECT generate_series(date_trunc('month', p_primeiro_dia),
                                            p_primeiro_dia + p_dias - 1, interval '1 month')::date LOOP
            PERFORM pkg_boletim_abate.guarda_movimento(ARRAY(
                SELECT b.id_boletim_abate
                  FROM kolta_pec.boletim_abate b
                 WHERE b.codigo_empresa = p_codigo_empresa
                   AND b.data >= greatest(v_mes, p_primeiro_dia)
                   AND b.data < least((v_mes + interval '1 month')::date, p_primeiro_dia + p_dias)));
        END LOOP;
    END IF;
END;
$$;

-- Registers of a plant's size beside the history: a country's 5,570 cities and
-- 900,000 postal codes, and 300,000 suppliers with their entities. A routine that
-- reads a register whole on every call shows on them.
--
--   CALL kolta_tools.gerar_cadastros();
CREATE OR REPLACE PROCEDURE kolta_tools.gerar_cadastros()
LANGUAGE sql
AS $$
    INSERT INTO kolta_fin.cidade (id_cidade, descricao, uf)
    SELECT 900000 + i, 'CIDADE ' || i, e.uf
      FROM generate_series(1, 5570) i
      JOIN (SELECT uf, row_number() OVER (ORDER BY uf) - 1 AS n FROM kolta_mat.estado) e
        ON e.n = i % (SELECT count(*) FROM kolta_mat.estado);
    INSERT INTO kolta_fin.cep (cep, codigo_cidade)
    SELECT to_char(90000000 + i, 'FM00000000'), 900001 + i % 5570
      FROM generate_series(0, 899999) i
    ON CONFLICT DO NOTHING;
    INSERT INTO kolta_ven.entidade (id_entidade, nome)
    SELECT 9000000 + i, 'ENTIDADE ' || i FROM generate_series(1, 300000) i;
    INSERT INTO kolta_mat.fornecedor (codigo_fornecedor, id_entidade)
    SELECT 9000000 + i, 9000000 + i FROM generate_series(1, 300000) i;
$$;
