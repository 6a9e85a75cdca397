-- Species groups and species.
--   group 1 BOVINOS:   species 1 BOI, 2 VACA, 3 NOVILHA, 4 TOURO
--   group 2 BUBALINOS: species 5 BÚFALO, 6 BÚFALA
INSERT INTO kolta_pec.grupo_especie (id_grupo_especie, descricao) VALUES
    (1, 'BOVINOS'),
    (2, 'BUBALINOS')
ON CONFLICT (id_grupo_especie) DO NOTHING;

INSERT INTO kolta_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) VALUES
    (1, 'BOI',     1),
    (2, 'VACA',    1),
    (3, 'NOVILHA', 1),
    (4, 'TOURO',   1),
    (5, 'BÚFALO',  2),
    (6, 'BÚFALA',  2)
ON CONFLICT (id_especie_gado) DO NOTHING;
