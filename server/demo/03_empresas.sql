-- The two plants, their bulletin settings, and who may work with them.
--   company 1  FRIGORÍFICO VALE DO PARANAPANEMA LTDA, Presidente Prudente/SP;
--              form layout 1, ordinance of its own register (CAT 110/2022)
--   company 2  FRIGORÍFICO NOROESTE PAULISTA S.A., Araçatuba/SP;
--              form layout 2, bulletin ordinance override (CAT 45/2024)
-- Users: kolta (the local login) works with both companies, unrestricted;
-- consulta sees company 1 only and may not insert, change or delete.
-- Logos are small PNG images.
INSERT INTO kolta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, uf, endereco, numero,
                               bairro, cidade, cep, cae, cnae, cgc, inscricao_estadual,
                               portaria_cat, ano_portaria_cat, logotipo) VALUES
    (1, 'FRIGORÍFICO VALE DO PARANAPANEMA LTDA', 'FRIGOVALE', 'SP',
        'RODOVIA RAPOSO TAVARES, KM', '572', 'DISTRITO INDUSTRIAL', 'PRESIDENTE PRUDENTE', '19067000',
        '20.11.1', '1011-2/01', '12.345.678/0001-95', '562.118.430.117',
        110, 2022, decode('iVBORw0KGgoAAAANSUhEUgAAAHgAAAAwCAIAAABVDSmEAAAAlElEQVR42u3XQQ6AIAwEQB7hwef6c3yBBwOsxE6z50KGQEO7jlMCaQhAgxbQoEFPbdcH6qnP23VH9gMaNGjQVaCTfVYfGGjQoEGDBg0aNGjQO31YktClf4agQYMG/YNhCBo0aNCg5/RcMVRBgwYNGvT3QxI0aNCgK0ILaNCgBTRoAQ26BnRXkQKdgnapvdGgBfS2uQH7bV/qNef79AAAAABJRU5ErkJggg==', 'base64')),
    (2, 'FRIGORÍFICO NOROESTE PAULISTA S.A.', 'NOROESTE CARNES', 'SP',
        'RODOVIA MARECHAL RONDON, KM', '528', 'DISTRITO INDUSTRIAL', 'ARAÇATUBA', '16072000',
        '20.11.1', '1011-2/01', '23.456.789/0001-95', '177.254.369.110',
        110, 2022, decode('iVBORw0KGgoAAAANSUhEUgAAAHgAAAAwCAIAAABVDSmEAAAAnElEQVR42u3a0QmAMAxAwQ7hOM7kt8O6i51AsMZUIQfvS6SWE5WAbVk3TaghAA1aoEGDfnW589gfd7XO6HUj+wENGjToKtAZNywCPXP/oEGDBl0FOuM4aNCgQVeHjgwIo+eYDEGDBg36+49h9sACGjRo0KBBgwYNGjRo0KBBgwYt0KBBCzRogQZdDzry67juB3oWtIfaOxq0QP+2DpgwvFuDRG+PAAAAAElFTkSuQmCC', 'base64'))
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO kolta_pec.parametros (codigo_empresa, portaria_boletim_abate,
                                  boletim_abate_portaria_cat, boletim_abate_portaria_cat_ano) VALUES
    (1, 0, NULL, NULL),
    (2, 1, 45, 2024)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- The restricted login, a member of the module's role owning nothing. Roles
-- belong to the cluster: made only when missing.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'consulta') THEN
        CREATE ROLE consulta LOGIN;
    END IF;
    IF NOT pg_catalog.pg_has_role('consulta', 'kolta_user', 'MEMBER') THEN
        GRANT kolta_user TO consulta;
    END IF;
END
$$;

INSERT INTO kolta.usuario_empresa (usuario, codigo_empresa) VALUES
    ('kolta', 1),
    ('kolta', 2),
    ('consulta', 1)
ON CONFLICT DO NOTHING;

INSERT INTO kolta.usuario_restricao (usuario, no_insert, no_update, no_delete) VALUES
    ('kolta', 0, 0, 0),
    ('consulta', 1, 1, 1)
ON CONFLICT (usuario) DO NOTHING;
