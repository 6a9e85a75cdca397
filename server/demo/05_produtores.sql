-- Producers (kolta_ven.entidade), their supplier registers and their farms.
-- Each producer's supplier code equals its entity id.
--   entity/supplier                                   farm (id_propriedade_rural)
--   1 JOSÉ CARLOS DE OLIVEIRA         SP              1 FAZENDA SANTA HELENA, Presidente Venceslau/SP
--   2 MARIA APARECIDA FERREIRA        SP              2 FAZENDA BOA VISTA, Pirapozinho/SP
--                                                     10 SÍTIO SÃO BENEDITO, Dracena/SP
--   3 AGROPECUÁRIA TRÊS LAGOAS LTDA   MS              3 FAZENDA PRIMAVERA, Três Lagoas/MS
--   4 ANTÔNIO MARCOS RIBEIRO          MS              4 FAZENDA SÃO JOÃO, Naviraí/MS
--   5 PECUÁRIA RIO VERDE LTDA         GO, special tax regime (regime_especial = 1)
--                                                     5 FAZENDA RIO VERDE, Rio Verde/GO
--   6 LUIZ HENRIQUE MENDES            MT              6 FAZENDA BELA VISTA, Cáceres/MT
--   7 BÚFALOS DO VALE AGROPECUÁRIA LTDA SP (buffalo)  7 FAZENDA VALE DO RIBEIRA, Registro/SP
--   8 JOÃO BATISTA PEREIRA            PR              8 FAZENDA SANTA RITA, Umuarama/PR
--   9 ROBERTO ALVES DE SOUZA          MG              9 FAZENDA TRIÂNGULO, Uberaba/MG
INSERT INTO kolta_ven.entidade (id_entidade, nome, tipo_pessoa, cpf_cnpj, inscricao_estadual, regime_especial) VALUES
    (1, 'JOSÉ CARLOS DE OLIVEIRA',           'F', '123.456.789-09',     '562.001.245.118', 0),
    (2, 'MARIA APARECIDA FERREIRA',          'F', '234.567.891-73',     '562.003.871.110', 0),
    (3, 'AGROPECUÁRIA TRÊS LAGOAS LTDA',     'J', '34.567.891/0001-84', '28.345.127-3',    0),
    (4, 'ANTÔNIO MARCOS RIBEIRO',            'F', '345.678.912-28',     '28.611.904-8',    0),
    (5, 'PECUÁRIA RIO VERDE LTDA',           'J', '45.678.912/0001-55', '10.456.782-1',    1),
    (6, 'LUIZ HENRIQUE MENDES',              'F', '456.789.123-64',     '13.278.451-0',    0),
    (7, 'BÚFALOS DO VALE AGROPECUÁRIA LTDA', 'J', '56.789.123/0001-08', '521.044.318.119', 0),
    (8, 'JOÃO BATISTA PEREIRA',              'F', '567.891.234-82',     '90.412.335-71',   0),
    (9, 'ROBERTO ALVES DE SOUZA',            'F', '678.912.345-82',     '001.234.567.0089', 0)
ON CONFLICT (id_entidade) DO NOTHING;
SELECT setval('kolta_ven.sq_entidade', greatest((SELECT max(id_entidade) FROM kolta_ven.entidade), 1)::bigint);

INSERT INTO kolta_mat.fornecedor (codigo_fornecedor, id_entidade)
SELECT id_entidade, id_entidade FROM kolta_ven.entidade WHERE id_entidade BETWEEN 1 AND 9
ON CONFLICT (codigo_fornecedor) DO NOTHING;
SELECT setval('kolta_mat.sq_fornecedor', greatest((SELECT max(codigo_fornecedor) FROM kolta_mat.fornecedor), 1)::bigint);

INSERT INTO kolta_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cep, inscricao_estadual) VALUES
    ( 1, 'FAZENDA SANTA HELENA',     1, '19400000', '562.001.245.118'),
    ( 2, 'FAZENDA BOA VISTA',        2, '19200000', '562.003.871.110'),
    ( 3, 'FAZENDA PRIMAVERA',        3, '79600000', '28.345.127-3'),
    ( 4, 'FAZENDA SÃO JOÃO',         4, '79950000', '28.611.904-8'),
    ( 5, 'FAZENDA RIO VERDE',        5, '75901000', '10.456.782-1'),
    ( 6, 'FAZENDA BELA VISTA',       6, '78200000', '13.278.451-0'),
    ( 7, 'FAZENDA VALE DO RIBEIRA',  7, '11900000', '521.044.318.119'),
    ( 8, 'FAZENDA SANTA RITA',       8, '87501000', '90.412.335-71'),
    ( 9, 'FAZENDA TRIÂNGULO',        9, '38010000', '001.234.567.0089'),
    (10, 'SÍTIO SÃO BENEDITO',       2, '17900000', '562.009.114.112')
ON CONFLICT (id_propriedade_rural) DO NOTHING;
SELECT setval('kolta_pec.sq_propriedade_rural',
              greatest((SELECT max(id_propriedade_rural) FROM kolta_pec.propriedade_rural), 1)::bigint);
