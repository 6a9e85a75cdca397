-- Cattle purchases of three slaughter days of December 2026: purchase orders,
-- receipts, producers' invoices, entry invoices, settlements and lots.
-- Entry invoices are issued on the slaughter day at 08:00.
--
-- 01/12/2026  company 1, own slaughter (P)
--   order 101  JOSÉ CARLOS (SP, farm 1)        BOI 20            NFP 301-302      NF-e 5001
--   order 102  TRÊS LAGOAS (MS, farm 3)        BOI 15, VACA 10   NFP 1201-1203, 1205
--              first settlement cancelled (its NF-e 5000 stays out), redone on NF-e 5002
--   order 103  RIO VERDE (GO, farm 5, special tax regime)  BOI 10  NFP 881   NF-e 5003
--              ICMS paid at origin on GNRE 000118734
--   order 104  BÚFALOS DO VALE (SP, farm 7)    BÚFALO 6, BÚFALA 4  NFP 77-78     NF-e 5004
--   -> grouped: BOVINOS (own state BOI; other states BOI, VACA) and BUBALINOS;
--      all species: one bulletin, BOVINOS
-- 02/12/2026  company 1, own slaughter (P)
--   order 105  LUIZ HENRIQUE (MT, farm 6)      NOVILHA 12  NFP 450-452, 460-461  NF-e 5010
--   order 106  JOÃO BATISTA (PR, farm 8)       TOURO 5     NFP 9001              NF-e 5011
--              bought under the tax table: the credit is capped at the rate
--   order 107  MARIA APARECIDA (SP, farm 2)    VACA 8      NFP 610               NF-e 5012
--   order 112  BÚFALOS DO VALE (SP, farm 7)    BÚFALO 3    NFP 79, not yet received: no bulletin
--   complement NF-e 5013 (MS, farm 3) of NF-e 5002, ICMS 350,00 credited
--   -> one bulletin, BOVINOS, in either grouping
-- 03/12/2026  company 1, third-party slaughter (T); no own slaughter
--   order 108  ROBERTO ALVES (MG, farm 9)      BOI 10      NFP 7001-7002         NF-e 5020
--   order 109  JOSÉ CARLOS (SP, farm 1)        BOI 5       NFP 320               NF-e 5021
--             company 2, own slaughter (P)
--   order 110  MARIA APARECIDA (SP, farm 10)   BOI 10      NFP 615-616           NF-e 8001
--   order 111  ANTÔNIO MARCOS (MS, farm 4)     VACA 12     NFP 3301-3303         NF-e 8002
--
-- Rates: 12% in São Paulo and from MG and PR, 7% from MS, GO and MT.
-- Producers' invoices are valued at the tax table of their state.

INSERT INTO kolta_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, tipo_abate, data_compra, data_abate, id_entidade, id_propriedade_rural)
VALUES (101, 1, 'P', '2026-11-27', '2026-12-01', 1, 1),
       (102, 1, 'P', '2026-11-26', '2026-12-01', 3, 3),
       (103, 1, 'P', '2026-11-25', '2026-12-01', 5, 5),
       (104, 1, 'P', '2026-11-27', '2026-12-01', 7, 7),
       (105, 1, 'P', '2026-11-28', '2026-12-02', 6, 6),
       (106, 1, 'P', '2026-11-28', '2026-12-02', 8, 8),
       (107, 1, 'P', '2026-11-30', '2026-12-02', 2, 2),
       (112, 1, 'P', '2026-11-30', '2026-12-02', 7, 7),
       (108, 1, 'T', '2026-11-30', '2026-12-03', 9, 9),
       (109, 1, 'T', '2026-12-01', '2026-12-03', 1, 1),
       (110, 2, 'P', '2026-12-01', '2026-12-03', 2, 10),
       (111, 2, 'P', '2026-11-30', '2026-12-03', 4, 4)
ON CONFLICT (id_ordem_compra_gado) DO NOTHING;

INSERT INTO kolta_pec.item_ordem_compra_gado
       (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, valor_unitario, valor_pauta)
VALUES (101, 101, 1, 20, 3850.00, 3850.00),
       (102, 102, 1, 15, 3800.00, 3696.00),
       (103, 102, 2, 10, 2900.00, 2832.00),
       (104, 103, 1, 10, 3700.00, 3657.50),
       (105, 104, 5,  6, 3250.00, 3300.00),
       (106, 104, 6,  4, 2550.00, 2600.00),
       (107, 105, 3, 12, 2500.00, 2538.00),
       (108, 106, 4,  5, 3000.00, 4074.00),
       (109, 107, 2,  8, 2900.00, 2950.00),
       (110, 112, 5,  3, 3250.00, 3300.00),
       (111, 108, 1, 10, 3800.00, 3773.00),
       (112, 109, 1,  5, 3850.00, 3850.00),
       (113, 110, 1, 10, 3900.00, 3850.00),
       (114, 111, 2, 12, 2800.00, 2832.00)
ON CONFLICT (id_item_ordem_compra_gado) DO NOTHING;

-- Every order but 112 has arrived at the plant.
INSERT INTO kolta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade)
VALUES (101, 101, '2026-11-30 17:40', 20),
       (102, 102, '2026-11-30 19:05', 25),
       (103, 103, '2026-11-30 21:30', 10),
       (104, 104, '2026-11-30 16:10', 10),
       (105, 105, '2026-12-01 18:20', 12),
       (106, 106, '2026-12-01 20:45',  5),
       (107, 107, '2026-12-01 15:30',  8),
       (108, 108, '2026-12-02 19:50', 10),
       (109, 109, '2026-12-02 14:15',  5),
       (110, 110, '2026-12-02 16:00', 10),
       (111, 111, '2026-12-02 22:10', 12)
ON CONFLICT (id_recebimento_gado) DO NOTHING;

-- Producers' invoices: (id, order, farm, producer, number, series, issued, rate, value, ICMS).
INSERT INTO kolta_pec.nota_fiscal_produtor
       (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade,
        numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms, valor_total, valor_icms)
VALUES (1001, 101, 1, 1,  301, '1', '2026-11-29', 12, 46200.00, 5544.00),
       (1002, 101, 1, 1,  302, '1', '2026-11-29', 12, 30800.00, 3696.00),
       (1003, 102, 3, 3, 1201, '1', '2026-11-28',  7, 18480.00, 1293.60),
       (1004, 102, 3, 3, 1202, '1', '2026-11-28',  7, 18480.00, 1293.60),
       (1005, 102, 3, 3, 1203, '1', '2026-11-28',  7, 18480.00, 1293.60),
       (1006, 102, 3, 3, 1205, '1', '2026-11-29',  7, 28320.00, 1982.40),
       (1007, 103, 5, 5,  881, '2', '2026-11-27',  7, 36575.00, 2560.25),
       (1008, 104, 7, 7,   77, '1', '2026-11-29', 12, 19800.00, 2376.00),
       (1009, 104, 7, 7,   78, '1', '2026-11-29', 12, 10400.00, 1248.00),
       (1010, 105, 6, 6,  450, '1', '2026-11-30',  7,  7614.00,  532.98),
       (1011, 105, 6, 6,  451, '1', '2026-11-30',  7,  7614.00,  532.98),
       (1012, 105, 6, 6,  452, '1', '2026-11-30',  7,  5076.00,  355.32),
       (1013, 105, 6, 6,  460, '1', '2026-11-30',  7,  5076.00,  355.32),
       (1014, 105, 6, 6,  461, '1', '2026-11-30',  7,  5076.00,  355.32),
       (1015, 106, 8, 8, 9001, '3', '2026-11-30', 12, 20370.00, 2444.40),
       (1016, 107, 2, 2,  610, '1', '2026-12-01', 12, 23600.00, 2832.00),
       (1017, 112, 7, 7,   79, '1', '2026-12-01', 12,  9900.00, 1188.00),
       (1018, 108, 9, 9, 7001, '1', '2026-12-01', 12, 22638.00, 2716.56),
       (1019, 108, 9, 9, 7002, '1', '2026-12-01', 12, 15092.00, 1811.04),
       (1020, 109, 1, 1,  320, '1', '2026-12-02', 12, 19250.00, 2310.00),
       (1021, 110, 10, 2, 615, '1', '2026-12-02', 12, 19250.00, 2310.00),
       (1022, 110, 10, 2, 616, '1', '2026-12-02', 12, 19250.00, 2310.00),
       (1023, 111, 4, 4, 3301, '1', '2026-12-01',  7, 11328.00,  792.96),
       (1024, 111, 4, 4, 3302, '1', '2026-12-01',  7, 11328.00,  792.96),
       (1025, 111, 4, 4, 3303, '1', '2026-12-01',  7, 11328.00,  792.96)
ON CONFLICT (id_nota_fiscal_produtor) DO NOTHING;

-- Their lines: (id, invoice, species, heads, value).
INSERT INTO kolta_pec.item_nota_fiscal_produtor
       (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
VALUES (1001, 1001, 1, 12, 46200.00),
       (1002, 1002, 1,  8, 30800.00),
       (1003, 1003, 1,  5, 18480.00),
       (1004, 1004, 1,  5, 18480.00),
       (1005, 1005, 1,  5, 18480.00),
       (1006, 1006, 2, 10, 28320.00),
       (1007, 1007, 1, 10, 36575.00),
       (1008, 1008, 5,  6, 19800.00),
       (1009, 1009, 6,  4, 10400.00),
       (1010, 1010, 3,  3,  7614.00),
       (1011, 1011, 3,  3,  7614.00),
       (1012, 1012, 3,  2,  5076.00),
       (1013, 1013, 3,  2,  5076.00),
       (1014, 1014, 3,  2,  5076.00),
       (1015, 1015, 4,  5, 20370.00),
       (1016, 1016, 2,  8, 23600.00),
       (1017, 1017, 5,  3,  9900.00),
       (1018, 1018, 1,  6, 22638.00),
       (1019, 1019, 1,  4, 15092.00),
       (1020, 1020, 1,  5, 19250.00),
       (1021, 1021, 1,  5, 19250.00),
       (1022, 1022, 1,  5, 19250.00),
       (1023, 1023, 2,  4, 11328.00),
       (1024, 1024, 2,  4, 11328.00),
       (1025, 1025, 2,  4, 11328.00)
ON CONFLICT (id_item_nota_fiscal_produtor) DO NOTHING;

-- Entry invoices: (sequence, company, number, issued, rate, farm, supplier, complement, origin, value).
INSERT INTO kolta_mat.nota_entrada
       (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
        id_propriedade_rural, codigo_fornecedor, complemento, sequencial_nota_origem, tipo, valor_total)
VALUES (5000, 1, 5000, '1', '2026-12-01 08:00',  7,  3, 3, 0, NULL, NULL, 84750.00),
       (5001, 1, 5001, '1', '2026-12-01 08:00', 12,  1, 1, 0, NULL, NULL, 77000.00),
       (5002, 1, 5002, '1', '2026-12-01 08:00',  7,  3, 3, 0, NULL, NULL, 86000.00),
       (5003, 1, 5003, '1', '2026-12-01 08:00',  7,  5, 5, 0, NULL, NULL, 37000.00),
       (5004, 1, 5004, '1', '2026-12-01 08:00', 12,  7, 7, 0, NULL, NULL, 29700.00),
       (5010, 1, 5010, '1', '2026-12-02 08:00',  7,  6, 6, 0, NULL, NULL, 30000.00),
       (5011, 1, 5011, '1', '2026-12-02 08:00', 12,  8, 8, 0, NULL, NULL, 15000.00),
       (5012, 1, 5012, '1', '2026-12-02 08:00', 12,  2, 2, 0, NULL, NULL, 23200.00),
       (5013, 1, 5013, '1', '2026-12-02 08:00',  7,  3, 3, 1, 5002, NULL,  5000.00),
       (5020, 1, 5020, '1', '2026-12-03 08:00', 12,  9, 9, 0, NULL, NULL, 38000.00),
       (5021, 1, 5021, '1', '2026-12-03 08:00', 12,  1, 1, 0, NULL, NULL, 19250.00),
       (8001, 2, 8001, '1', '2026-12-03 08:00', 12, 10, 2, 0, NULL, NULL, 39000.00),
       (8002, 2, 8002, '1', '2026-12-03 08:00',  7,  4, 4, 0, NULL, NULL, 33600.00)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;

-- Their lines by species: (id, invoice, species, heads, unit value, value, rate).
INSERT INTO kolta_pec.item_especie_nota
       (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario,
        valor_total, aliquota_icms)
VALUES (5000, 5000, 1, 15, 3750.00, 56250.00,  7),
       (5001, 5000, 2, 10, 2850.00, 28500.00,  7),
       (5002, 5001, 1, 20, 3850.00, 77000.00, 12),
       (5003, 5002, 1, 15, 3800.00, 57000.00,  7),
       (5004, 5002, 2, 10, 2900.00, 29000.00,  7),
       (5005, 5003, 1, 10, 3700.00, 37000.00,  7),
       (5006, 5004, 5,  6, 3250.00, 19500.00, 12),
       (5007, 5004, 6,  4, 2550.00, 10200.00, 12),
       (5010, 5010, 3, 12, 2500.00, 30000.00,  7),
       (5011, 5011, 4,  5, 3000.00, 15000.00, 12),
       (5012, 5012, 2,  8, 2900.00, 23200.00, 12),
       (5020, 5020, 1, 10, 3800.00, 38000.00, 12),
       (5021, 5021, 1,  5, 3850.00, 19250.00, 12),
       (8001, 8001, 1, 10, 3900.00, 39000.00, 12),
       (8002, 8002, 2, 12, 2800.00, 33600.00,  7)
ON CONFLICT (id_item_especie_nota) DO NOTHING;

-- The complement invoice's ICMS.
INSERT INTO kolta_mat.tributacao_entrada
       (sequencial_nota_entrada, codigo_tipo_imposto, base_calculo, aliquota, valor_imposto, imposto_creditado)
VALUES (5013, 1, 5000.00, 7, 350.00, 350.00)
ON CONFLICT (sequencial_nota_entrada, codigo_tipo_imposto) DO NOTHING;

-- Settlements: (id, order, day, cancelled, gross value, ICMS at origin, its document).
INSERT INTO kolta_pec.acerto
       (id_acerto, id_ordem_compra_gado, data_acerto, cancelado, valor_bruto, icms_origem,
        data_icms, cidade_icms, especie_icms, documento_icms, serie_icms)
VALUES (501, 101, '2026-12-01', 0, 77000.00,    0.00, NULL, NULL, NULL, NULL, NULL),
       (502, 102, '2026-12-01', 1, 84750.00, 5863.20, NULL, NULL, NULL, NULL, NULL),
       (503, 102, '2026-12-01', 0, 86000.00, 5863.20, NULL, NULL, NULL, NULL, NULL),
       (504, 103, '2026-12-01', 0, 37000.00, 2560.25, '2026-11-30', 'RIO VERDE', 'GNRE', '000118734', '1'),
       (505, 104, '2026-12-01', 0, 29700.00,    0.00, NULL, NULL, NULL, NULL, NULL),
       (506, 105, '2026-12-02', 0, 30000.00, 2131.92, NULL, NULL, NULL, NULL, NULL),
       (507, 106, '2026-12-02', 0, 15000.00, 2444.40, NULL, NULL, NULL, NULL, NULL),
       (508, 107, '2026-12-02', 0, 23200.00,    0.00, NULL, NULL, NULL, NULL, NULL),
       (509, 108, '2026-12-03', 0, 38000.00, 4527.60, NULL, NULL, NULL, NULL, NULL),
       (510, 109, '2026-12-03', 0, 19250.00,    0.00, NULL, NULL, NULL, NULL, NULL),
       (511, 110, '2026-12-03', 0, 39000.00,    0.00, NULL, NULL, NULL, NULL, NULL),
       (512, 111, '2026-12-03', 0, 33600.00, 2378.88, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT (id_acerto) DO NOTHING;

INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota)
VALUES (501, 5001, 'N'), (502, 5000, 'N'), (503, 5002, 'N'), (503, 5013, 'C'),
       (504, 5003, 'N'), (505, 5004, 'N'), (506, 5010, 'N'), (507, 5011, 'N'),
       (508, 5012, 'N'), (509, 5020, 'N'), (510, 5021, 'N'), (511, 8001, 'N'),
       (512, 8002, 'N')
ON CONFLICT (id_acerto, sequencial_nota_entrada) DO NOTHING;

-- Lots, one per order; the cancelled settlement named the same lot.
INSERT INTO kolta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_abate)
VALUES (601, 101, 1, '2026-12-01'), (602, 102, 2, '2026-12-01'), (603, 103, 3, '2026-12-01'),
       (604, 104, 4, '2026-12-01'), (605, 105, 1, '2026-12-02'), (606, 106, 2, '2026-12-02'),
       (607, 107, 3, '2026-12-02'), (608, 108, 1, '2026-12-03'), (609, 109, 2, '2026-12-03'),
       (610, 110, 1, '2026-12-03'), (611, 111, 2, '2026-12-03')
ON CONFLICT (id_lote_abate) DO NOTHING;

INSERT INTO kolta_pec.acerto_lote (id_acerto, id_lote_abate)
VALUES (501, 601), (502, 602), (503, 602), (504, 603), (505, 604), (506, 605), (507, 606),
       (508, 607), (509, 608), (510, 609), (511, 610), (512, 611)
ON CONFLICT (id_acerto, id_lote_abate) DO NOTHING;

-- Weights of whole carcass pieces by lot and invoice species (kg).
INSERT INTO kolta_pec.lote_abate_preco
       (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota, quantidade, peso, preco_arroba)
VALUES (701, 601, 1, 20, 5280.500, 310.00),
       (702, 602, 1, 15, 3990.000, 305.00),
       (703, 602, 2, 10, 2210.000, 290.00),
       (704, 603, 1, 10, 2650.000, 300.00),
       (705, 604, 5,  6, 1710.000, 270.00),
       (706, 604, 6,  4, 1020.000, 265.00),
       (707, 605, 3, 12, 2760.000, 295.00),
       (708, 606, 4,  5, 1650.000, 300.00),
       (709, 607, 2,  8, 1720.000, 290.00),
       (710, 608, 1, 10, 2700.000, 305.00),
       (711, 609, 1,  5, 1340.000, 310.00),
       (712, 610, 1, 10, 2705.000, 310.00),
       (713, 611, 2, 12, 2580.000, 290.00)
ON CONFLICT (id_lote_abate_preco) DO NOTHING;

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
