-- Cities (id_cidade) and postal codes of the plants and of the producers' farms.
--   SP:  1 São Paulo, 2 Presidente Prudente, 3 Araçatuba, 4 Presidente
--        Venceslau, 5 Pirapozinho, 6 Dracena, 7 Registro
--   MS:  8 Campo Grande, 9 Três Lagoas, 10 Naviraí
--   MT: 11 Cuiabá, 12 Cáceres
--   GO: 13 Goiânia, 14 Rio Verde
--   MG: 15 Uberaba
--   PR: 16 Londrina, 17 Umuarama
INSERT INTO kolta_fin.cidade (id_cidade, descricao, uf) VALUES
    ( 1, 'SÃO PAULO',            'SP'),
    ( 2, 'PRESIDENTE PRUDENTE',  'SP'),
    ( 3, 'ARAÇATUBA',            'SP'),
    ( 4, 'PRESIDENTE VENCESLAU', 'SP'),
    ( 5, 'PIRAPOZINHO',          'SP'),
    ( 6, 'DRACENA',              'SP'),
    ( 7, 'REGISTRO',             'SP'),
    ( 8, 'CAMPO GRANDE',         'MS'),
    ( 9, 'TRÊS LAGOAS',          'MS'),
    (10, 'NAVIRAÍ',              'MS'),
    (11, 'CUIABÁ',               'MT'),
    (12, 'CÁCERES',              'MT'),
    (13, 'GOIÂNIA',              'GO'),
    (14, 'RIO VERDE',            'GO'),
    (15, 'UBERABA',              'MG'),
    (16, 'LONDRINA',             'PR'),
    (17, 'UMUARAMA',             'PR')
ON CONFLICT (id_cidade) DO NOTHING;
SELECT setval('kolta_fin.sq_cidade', greatest((SELECT max(id_cidade) FROM kolta_fin.cidade), 1)::bigint);

INSERT INTO kolta_fin.cep (cep, codigo_cidade, logradouro, bairro) VALUES
    ('01001000',  1, 'PRAÇA DA SÉ',                   'SÉ'),
    ('01310100',  1, 'AVENIDA PAULISTA',              'BELA VISTA'),
    ('19067000',  2, 'RODOVIA RAPOSO TAVARES',        'DISTRITO INDUSTRIAL'),
    ('19010000',  2, 'AVENIDA WASHINGTON LUIZ',       'CENTRO'),
    ('16072000',  3, 'RODOVIA MARECHAL RONDON',       'DISTRITO INDUSTRIAL'),
    ('19400000',  4, NULL,                            'ZONA RURAL'),
    ('19200000',  5, NULL,                            'ZONA RURAL'),
    ('17900000',  6, NULL,                            'ZONA RURAL'),
    ('11900000',  7, NULL,                            'ZONA RURAL'),
    ('79002000',  8, 'RUA 14 DE JULHO',               'CENTRO'),
    ('79600000',  9, NULL,                            'ZONA RURAL'),
    ('79950000', 10, NULL,                            'ZONA RURAL'),
    ('78005000', 11, 'AVENIDA GETÚLIO VARGAS',        'CENTRO'),
    ('78200000', 12, NULL,                            'ZONA RURAL'),
    ('74003010', 13, 'AVENIDA GOIÁS',                 'SETOR CENTRAL'),
    ('75901000', 14, NULL,                            'ZONA RURAL'),
    ('38010000', 15, NULL,                            'ZONA RURAL'),
    ('86010000', 16, 'AVENIDA PARANÁ',                'CENTRO'),
    ('87501000', 17, NULL,                            'ZONA RURAL')
ON CONFLICT (cep) DO NOTHING;
