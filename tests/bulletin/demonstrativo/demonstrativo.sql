-- Days of other-state purchases for the ICMS credit demonstrative (company 1, SP, own
-- slaughter); needs fixture.compra of textprint/compra.sql. Farms: 1 SP, 3 MS (TRÊS
-- LAGOAS, ICMS discount 5 %), 8 PR (UMUARAMA, discount 10 %).
--   05/04/2027  no. 11  MS line with its settlement's document, PR line whose credit is
--                       capped, an own-state line (not listed), an MS complement
--   06/04/2027  no. 12  37 MS lines: more than one sheet holds
--   07/04/2027  no. 13  own-state purchases only
--   08/04/2027  no. 14 BOVINOS and no. 15 BUBALINOS: an MS order of two buffalo
--                       species and an own-state buffalo purchase
--   09/04/2027  no. 16  documents of 13, 14 and 18 characters
--   10/04/2027  no. 17  a GO producer under a special tax regime (discount 3 %)
INSERT INTO kolta_pec.boletim_abate (id_boletim_abate, codigo_empresa, data, numero, ano, id_grupo_especie,
                                     agrupado_grupo_especie, tipo_abate)
VALUES (9101, 1, '2027-04-05', 11, 2027, 1, 1, 'P'),
       (9102, 1, '2027-04-06', 12, 2027, 1, 1, 'P'),
       (9103, 1, '2027-04-07', 13, 2027, 1, 1, 'P'),
       (9104, 1, '2027-04-08', 14, 2027, 1, 1, 'P'),
       (9105, 1, '2027-04-08', 15, 2027, 2, 1, 'P'),
       (9106, 1, '2027-04-09', 16, 2027, 1, 1, 'P'),
       (9107, 1, '2027-04-10', 17, 2027, 1, 1, 'P');

CALL fixture.compra('2027-04-05', 3, 10, 10000, 12, 1000, 8000, 7);
CALL fixture.compra('2027-04-05', 8, 2, 1000, 7, 200, 5000, 12);
CALL fixture.compra('2027-04-05', 1, 5, 5000, 12, 500, 5000, 12);
UPDATE kolta_pec.acerto
   SET documento_icms = '101 a 105 e 110 e 112', data_icms = '2027-04-03', especie_icms = 'GNRE',
       serie_icms = 'UNICA', cidade_icms = 'CAMPO GRANDE'
 WHERE id_ordem_compra_gado = (SELECT id_ordem_compra_gado FROM kolta_pec.ordem_compra_gado
                                WHERE data_abate = '2027-04-05' AND id_propriedade_rural = 3);
-- A complement of the day's MS invoice: credited on that invoice's bulletin.
INSERT INTO kolta_mat.nota_entrada (codigo_empresa, nota_entrada, serie, data_emissao, aliquota_icms,
                                    id_propriedade_rural, codigo_fornecedor, complemento, valor_total,
                                    sequencial_nota_origem)
SELECT 1, 999001, '1', '2027-04-05 09:00', 7, 3, 3, 1, 0, n.sequencial_nota_entrada
  FROM kolta_mat.nota_entrada n
 WHERE CAST(n.data_emissao AS date) = '2027-04-05' AND n.id_propriedade_rural = 3 AND n.complemento = 0;
INSERT INTO kolta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, base_calculo, aliquota,
                                          valor_imposto, imposto_creditado)
SELECT sequencial_nota_entrada, 1, 5000, 7, 350, 350 FROM kolta_mat.nota_entrada WHERE nota_entrada = 999001;

DO $$ BEGIN
    FOR i IN 1..37 LOOP CALL fixture.compra('2027-04-06', 3, 1, 1000, 12, 100, 1000, 7); END LOOP;
END $$;

CALL fixture.compra('2027-04-07', 1, 5, 5000, 12, 500, 5000, 12);

CALL fixture.compra('2027-04-08', 3, 4, 10000, 12, 400, 6000, 7);
CALL fixture.compra('2027-04-08', 1, 3, 3000, 12, 300, 3000, 12);
UPDATE kolta_pec.item_especie_nota SET id_especie_gado = 5
 WHERE sequencial_nota_entrada IN (SELECT sequencial_nota_entrada FROM kolta_mat.nota_entrada
                                    WHERE CAST(data_emissao AS date) = '2027-04-08');
UPDATE kolta_pec.lote_abate_preco SET id_especie_gado_nota = 5
 WHERE id_lote_abate IN (SELECT id_lote_abate FROM kolta_pec.lote_abate WHERE data_abate = '2027-04-08');
UPDATE kolta_pec.item_nota_fiscal_produtor SET id_especie_gado = 5
 WHERE id_nota_fiscal_produtor IN (SELECT n.id_nota_fiscal_produtor
                                     FROM kolta_pec.nota_fiscal_produtor n
                                     JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)
                                    WHERE o.data_abate = '2027-04-08');
-- The MS order: 4 BÚFALO (6.000,00) and 2 BÚFALA (3.000,00) on one producer's invoice
-- at 7 %, tax-table prices 3.000,00 and 2.500,00.
INSERT INTO kolta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
SELECT n.id_nota_fiscal_produtor, 6, 2, 3000
  FROM kolta_pec.nota_fiscal_produtor n JOIN kolta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)
 WHERE o.data_abate = '2027-04-08' AND o.id_propriedade_rural = 3;
INSERT INTO kolta_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade, valor_pauta)
SELECT o.id_ordem_compra_gado, e.especie, e.quantidade, e.pauta
  FROM kolta_pec.ordem_compra_gado o, (VALUES (5, 4, 3000), (6, 2, 2500)) e(especie, quantidade, pauta)
 WHERE o.data_abate = '2027-04-08' AND o.id_propriedade_rural = 3;

CALL fixture.compra('2027-04-09', 3, 1, 1000, 12, 100, 1000, 7);
CALL fixture.compra('2027-04-09', 3, 1, 1000, 12, 100, 1000, 7);
CALL fixture.compra('2027-04-09', 3, 1, 1000, 12, 100, 1000, 7);
UPDATE kolta_pec.acerto a
   SET documento_icms = d.documento
  FROM (SELECT o.id_ordem_compra_gado,
               (ARRAY['1234567890123', '12345678901234', '1234 a 1240 e 1250'])[row_number() OVER (ORDER BY o.id_ordem_compra_gado)] documento
          FROM kolta_pec.ordem_compra_gado o WHERE o.data_abate = '2027-04-09') d
 WHERE a.id_ordem_compra_gado = d.id_ordem_compra_gado;

CALL fixture.compra('2027-04-10', 5, 10, 30000, 7, 2000, 10000, 7);
