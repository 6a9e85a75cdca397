-- Cattle purchases slaughtered today (the server's date), so that the browser
-- opens on a day a newcomer can generate at once: both companies, both species
-- groups, cattle from the own state and from another state, no bulletin yet.
-- Same shape as the fixed days of 40_compras_gado.sql, which stay as they are;
-- nothing is added when today is one of those days.
--
-- today  company 1, own slaughter (P)
--   order 201  JOSÉ CARLOS (SP, farm 1)        BOI 10      NFP 330     NF-e 5101
--   order 202  TRÊS LAGOAS (MS, farm 3)        VACA 8      NFP 1210    NF-e 5102
--   order 203  BÚFALOS DO VALE (SP, farm 7)    BÚFALO 5    NFP 80      NF-e 5103
--        company 2, own slaughter (P)
--   order 204  MARIA APARECIDA (SP, farm 10)   BOI 8       NFP 620     NF-e 8101
--   order 205  ANTÔNIO MARCOS (MS, farm 4)     VACA 6      NFP 3310    NF-e 8102
--   order 206  BÚFALOS DO VALE (SP, farm 7)    BÚFALA 4    NFP 81      NF-e 8103
--   -> grouped: BOVINOS and BUBALINOS for each company
DO $$
DECLARE
    d date := CURRENT_DATE;
BEGIN
    IF d BETWEEN DATE '2026-12-01' AND DATE '2026-12-03' THEN
        RETURN;
    END IF;

    INSERT INTO kolta_pec.ordem_compra_gado
           (id_ordem_compra_gado, codigo_empresa, tipo_abate, data_compra, data_abate, id_entidade, id_propriedade_rural)
    VALUES (201, 1, 'P', d - 4, d, 1, 1),
           (202, 1, 'P', d - 5, d, 3, 3),
           (203, 1, 'P', d - 4, d, 7, 7),
           (204, 2, 'P', d - 3, d, 2, 10),
           (205, 2, 'P', d - 5, d, 4, 4),
           (206, 2, 'P', d - 3, d, 7, 7)
    ON CONFLICT (id_ordem_compra_gado) DO NOTHING;

    INSERT INTO kolta_pec.item_ordem_compra_gado
           (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, valor_unitario, valor_pauta)
    VALUES (201, 201, 1, 10, 3850.00, 3850.00),
           (202, 202, 2,  8, 2900.00, 2832.00),
           (203, 203, 5,  5, 3250.00, 3300.00),
           (204, 204, 1,  8, 3900.00, 3850.00),
           (205, 205, 2,  6, 2800.00, 2832.00),
           (206, 206, 6,  4, 2550.00, 2600.00)
    ON CONFLICT (id_item_ordem_compra_gado) DO NOTHING;

    INSERT INTO kolta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade)
    VALUES (201, 201, d - 1 + time '17:40', 10),
           (202, 202, d - 1 + time '19:05',  8),
           (203, 203, d - 1 + time '16:10',  5),
           (204, 204, d - 1 + time '15:30',  8),
           (205, 205, d - 1 + time '22:10',  6),
           (206, 206, d - 1 + time '16:45',  4)
    ON CONFLICT (id_recebimento_gado) DO NOTHING;

    INSERT INTO kolta_pec.nota_fiscal_produtor
           (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade,
            numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms, valor_total, valor_icms)
    VALUES (2001, 201,  1, 1,  330, '1', d - 2, 12, 38500.00, 4620.00),
           (2002, 202,  3, 3, 1210, '1', d - 2,  7, 22656.00, 1585.92),
           (2003, 203,  7, 7,   80, '1', d - 2, 12, 16500.00, 1980.00),
           (2004, 204, 10, 2,  620, '1', d - 2, 12, 30800.00, 3696.00),
           (2005, 205,  4, 4, 3310, '1', d - 2,  7, 16992.00, 1189.44),
           (2006, 206,  7, 7,   81, '1', d - 2, 12, 10400.00, 1248.00)
    ON CONFLICT (id_nota_fiscal_produtor) DO NOTHING;

    INSERT INTO kolta_pec.item_nota_fiscal_produtor
           (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
    VALUES (2001, 2001, 1, 10, 38500.00),
           (2002, 2002, 2,  8, 22656.00),
           (2003, 2003, 5,  5, 16500.00),
           (2004, 2004, 1,  8, 30800.00),
           (2005, 2005, 2,  6, 16992.00),
           (2006, 2006, 6,  4, 10400.00)
    ON CONFLICT (id_item_nota_fiscal_produtor) DO NOTHING;

    INSERT INTO kolta_mat.nota_entrada
           (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
            id_propriedade_rural, codigo_fornecedor, complemento, sequencial_nota_origem, tipo, valor_total)
    VALUES (9101, 1, 5101, '1', d + time '08:00', 12,  1, 1, 0, NULL, NULL, 38500.00),
           (9102, 1, 5102, '1', d + time '08:00',  7,  3, 3, 0, NULL, NULL, 23200.00),
           (9103, 1, 5103, '1', d + time '08:00', 12,  7, 7, 0, NULL, NULL, 16250.00),
           (9104, 2, 8101, '1', d + time '08:00', 12, 10, 2, 0, NULL, NULL, 31200.00),
           (9105, 2, 8102, '1', d + time '08:00',  7,  4, 4, 0, NULL, NULL, 16800.00),
           (9106, 2, 8103, '1', d + time '08:00', 12,  7, 7, 0, NULL, NULL, 10200.00)
    ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

    INSERT INTO kolta_pec.item_especie_nota
           (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario,
            valor_total, aliquota_icms)
    VALUES (9101, 9101, 1, 10, 3850.00, 38500.00, 12),
           (9102, 9102, 2,  8, 2900.00, 23200.00,  7),
           (9103, 9103, 5,  5, 3250.00, 16250.00, 12),
           (9104, 9104, 1,  8, 3900.00, 31200.00, 12),
           (9105, 9105, 2,  6, 2800.00, 16800.00,  7),
           (9106, 9106, 6,  4, 2550.00, 10200.00, 12)
    ON CONFLICT (id_item_especie_nota) DO NOTHING;

    INSERT INTO kolta_pec.acerto
           (id_acerto, id_ordem_compra_gado, data_acerto, cancelado, valor_bruto, icms_origem,
            data_icms, cidade_icms, especie_icms, documento_icms, serie_icms)
    VALUES (901, 201, d, 0, 38500.00,    0.00, NULL, NULL, NULL, NULL, NULL),
           (902, 202, d, 0, 23200.00, 1585.92, NULL, NULL, NULL, NULL, NULL),
           (903, 203, d, 0, 16250.00,    0.00, NULL, NULL, NULL, NULL, NULL),
           (904, 204, d, 0, 31200.00,    0.00, NULL, NULL, NULL, NULL, NULL),
           (905, 205, d, 0, 16800.00, 1189.44, NULL, NULL, NULL, NULL, NULL),
           (906, 206, d, 0, 10200.00,    0.00, NULL, NULL, NULL, NULL, NULL)
    ON CONFLICT (id_acerto) DO NOTHING;

    INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota)
    VALUES (901, 9101, 'N'), (902, 9102, 'N'), (903, 9103, 'N'),
           (904, 9104, 'N'), (905, 9105, 'N'), (906, 9106, 'N')
    ON CONFLICT (id_acerto, sequencial_nota_entrada) DO NOTHING;

    INSERT INTO kolta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_abate)
    VALUES (901, 201, 1, d), (902, 202, 2, d), (903, 203, 3, d),
           (904, 204, 1, d), (905, 205, 2, d), (906, 206, 3, d)
    ON CONFLICT (id_lote_abate) DO NOTHING;

    INSERT INTO kolta_pec.acerto_lote (id_acerto, id_lote_abate)
    VALUES (901, 901), (902, 902), (903, 903), (904, 904), (905, 905), (906, 906)
    ON CONFLICT (id_acerto, id_lote_abate) DO NOTHING;

    INSERT INTO kolta_pec.lote_abate_preco
           (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota, quantidade, peso, preco_arroba)
    VALUES (901, 901, 1, 10, 2650.000, 310.00),
           (902, 902, 2,  8, 1720.000, 290.00),
           (903, 903, 5,  5, 1425.000, 270.00),
           (904, 904, 1,  8, 2160.000, 310.00),
           (905, 905, 2,  6, 1290.000, 290.00),
           (906, 906, 6,  4, 1020.000, 265.00)
    ON CONFLICT (id_lote_abate_preco) DO NOTHING;
END
$$;

-- Keep the sequences past the ids used here.
SELECT setval('kolta_pec.sq_ordem_compra_gado',
              greatest((SELECT max(id_ordem_compra_gado) FROM kolta_pec.ordem_compra_gado), 1)::bigint);
SELECT setval('kolta_pec.sq_item_ordem_compra_gado',
              greatest((SELECT max(id_item_ordem_compra_gado) FROM kolta_pec.item_ordem_compra_gado), 1)::bigint);
SELECT setval('kolta_pec.sq_recebimento_gado',
              greatest((SELECT max(id_recebimento_gado) FROM kolta_pec.recebimento_gado), 1)::bigint);
SELECT setval('kolta_pec.sq_nota_fiscal_produtor',
              greatest((SELECT max(id_nota_fiscal_produtor) FROM kolta_pec.nota_fiscal_produtor), 1)::bigint);
SELECT setval('kolta_pec.sq_item_nota_fiscal_produtor',
              greatest((SELECT max(id_item_nota_fiscal_produtor) FROM kolta_pec.item_nota_fiscal_produtor), 1)::bigint);
SELECT setval('kolta_mat.sq_nota_entrada',
              greatest((SELECT max(sequencial_nota_entrada) FROM kolta_mat.nota_entrada), 1)::bigint);
SELECT setval('kolta_pec.sq_item_especie_nota',
              greatest((SELECT max(id_item_especie_nota) FROM kolta_pec.item_especie_nota), 1)::bigint);
SELECT setval('kolta_pec.sq_acerto',
              greatest((SELECT max(id_acerto) FROM kolta_pec.acerto), 1)::bigint);
SELECT setval('kolta_pec.sq_lote_abate',
              greatest((SELECT max(id_lote_abate) FROM kolta_pec.lote_abate), 1)::bigint);
SELECT setval('kolta_pec.sq_lote_abate_preco',
              greatest((SELECT max(id_lote_abate_preco) FROM kolta_pec.lote_abate_preco), 1)::bigint);
