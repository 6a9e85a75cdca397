-- Cattle price table (tax-table value per head) by species and state of
-- origin, with the ICMS discount in percent the state grants on it.
INSERT INTO kolta_pec.pauta_compra_gado (id_especie_gado, uf, valor_pauta, desconto_icms)
SELECT e.id_especie_gado, p.uf, p.fator * e.base, p.desconto_icms
  FROM (VALUES (1, 3850.00), (2, 2950.00), (3, 2700.00), (4, 4200.00),
               (5, 3300.00), (6, 2600.00)) AS e(id_especie_gado, base),
       (VALUES ('SP', 1.00,  0.00),
               ('MS', 0.96,  5.00),
               ('MT', 0.94,  4.00),
               ('GO', 0.95,  3.00),
               ('MG', 0.98,  2.00),
               ('PR', 0.97, 10.00)) AS p(uf, fator, desconto_icms)
ON CONFLICT (id_especie_gado, uf) DO NOTHING;
