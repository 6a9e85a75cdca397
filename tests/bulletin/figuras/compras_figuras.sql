-- 10/12/2026, company 1, own slaughter: purchases whose figures printouts used to
-- disagree on.
--  880001 (MS, farm 3): entry invoice 880001 (BOI 10, 38.000,00 at 12 %) under a live
--       settlement and a cancelled one, each with a lot of 2.700,5 kg; producers'
--       invoice 40.000,00 at 7 %: ICMS 2.800,00, less 5 % = 2.660,00.
--  880002 (SP, farm 1): entry invoice 880002 with two equal NOVILHA lines (5 head,
--       14.610,69 at 12 % each) and one lot of 2.700,5 kg.
--  880003 (SP, farm 2): BÚFALO 3, 6.000,00 at 12 %, 800 kg: a second bulletin that day.
--  complements: 880004 of invoice 880001 (MS, 70,00 credited) and 880005 without an
--       origin invoice (MS, 10,78 credited).
INSERT INTO kolta_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, tipo_abate, data_compra, data_abate, id_entidade, id_propriedade_rural)
VALUES (880001, 1, 'P', '2026-12-07', '2026-12-10', 3, 3),
       (880002, 1, 'P', '2026-12-07', '2026-12-10', 1, 1),
       (880003, 1, 'P', '2026-12-07', '2026-12-10', 2, 2);
INSERT INTO kolta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade)
VALUES (880001, 880001, '2026-12-09 18:00', 10),
       (880002, 880002, '2026-12-09 19:00', 10),
       (880003, 880003, '2026-12-09 20:00', 3);
INSERT INTO kolta_pec.nota_fiscal_produtor
       (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade,
        numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms, valor_total, valor_icms)
VALUES (880001, 880001, 3, 3, 7001, '1', '2026-12-08', 7, 40000.00, 2800.00),
       (880002, 880002, 1, 1, 7002, '1', '2026-12-08', 12, 29221.38, 3506.57),
       (880003, 880003, 2, 2, 7003, '1', '2026-12-08', 12, 6000.00, 720.00);
INSERT INTO kolta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
VALUES (880001, 1, 10, 40000.00),
       (880002, 3, 10, 29221.38),
       (880003, 5, 3, 6000.00);
INSERT INTO kolta_mat.nota_entrada
       (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
        id_propriedade_rural, codigo_fornecedor, complemento, sequencial_nota_origem, valor_total)
VALUES (880001, 1, 880001, '1', '2026-12-10 08:00', 12, 3, 3, 0, NULL, 38000.00),
       (880002, 1, 880002, '1', '2026-12-10 08:10', 12, 1, 1, 0, NULL, 29221.38),
       (880003, 1, 880003, '1', '2026-12-10 08:20', 12, 2, 2, 0, NULL, 6000.00),
       (880004, 1, 880004, '1', '2026-12-10 09:00', 7, 3, 3, 1, 880001, 1000.00),
       (880005, 1, 880005, '1', '2026-12-10 09:10', 7, 4, 4, 1, NULL, 154.00);
INSERT INTO kolta_pec.item_especie_nota
       (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario, valor_total,
        aliquota_icms)
VALUES (880001, 880001, 1, 10, 3800.0000, 38000.00, 12),
       (880002, 880002, 3, 5, 2922.1380, 14610.69, 12),
       (880003, 880002, 3, 5, 2922.1380, 14610.69, 12),
       (880004, 880003, 5, 3, 2000.0000, 6000.00, 12);
INSERT INTO kolta_mat.tributacao_entrada
       (sequencial_nota_entrada, codigo_tipo_imposto, base_calculo, aliquota, valor_imposto, imposto_creditado)
VALUES (880004, 1, 1000.00, 7, 70.00, 70.00),
       (880005, 1, 154.00, 7, 10.78, 10.78);
INSERT INTO kolta_pec.acerto (id_acerto, id_ordem_compra_gado, data_acerto, cancelado, valor_bruto, icms_origem)
VALUES (880001, 880001, '2026-12-10', 0, 38000.00, 2800.00),
       (880002, 880001, '2026-12-10', 1, 38000.00, 2800.00),
       (880003, 880002, '2026-12-10', 0, 29221.38, 0),
       (880004, 880003, '2026-12-10', 0, 6000.00, 0);
INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota)
VALUES (880001, 880001, 'N'), (880002, 880001, 'N'), (880003, 880002, 'N'), (880004, 880003, 'N');
INSERT INTO kolta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, data_abate)
VALUES (880001, 880001, 1, '2026-12-10'), (880002, 880001, 2, '2026-12-10'), (880003, 880002, 1, '2026-12-10'),
       (880004, 880003, 1, '2026-12-10');
INSERT INTO kolta_pec.acerto_lote (id_acerto, id_lote_abate)
VALUES (880001, 880001), (880002, 880002), (880003, 880003), (880004, 880004);
INSERT INTO kolta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado_nota, quantidade, peso,
                                        preco_arroba)
VALUES (880001, 880001, 1, 10, 2700.5, 300), (880002, 880002, 1, 10, 2700.5, 300), (880003, 880003, 3, 10, 2700.5, 300),
       (880004, 880004, 5, 3, 800, 300);
