-- Companies (kolta_fis.empresa, with the logo printed on listings), the
-- companies each database user may work with (kolta.usuario_empresa) and the
-- per-company bulletin settings (kolta_pec.parametros).

CREATE TABLE IF NOT EXISTS kolta_fis.empresa (
    codigo_empresa      numeric(6)    NOT NULL,
    razao_social        varchar(100)  NOT NULL,
    nome_fantasia       varchar(60),
    uf                  varchar(2)    NOT NULL,
    endereco            varchar(100),
    numero              varchar(10),
    bairro              varchar(60),
    cidade              varchar(60),
    cep                 varchar(8),
    cae                 varchar(20),
    cnae                varchar(20),
    cgc                 varchar(18),
    inscricao_estadual  varchar(20),
    portaria_cat        numeric(6),
    ano_portaria_cat    numeric(4),
    logotipo            bytea,
    CONSTRAINT empresa_pk PRIMARY KEY (codigo_empresa),
    CONSTRAINT empresa_estado_fk FOREIGN KEY (uf) REFERENCES kolta_mat.estado (uf)
);
COMMENT ON TABLE kolta_fis.empresa IS 'Empresas';

CREATE TABLE IF NOT EXISTS kolta.usuario_empresa (
    usuario         varchar(63)  NOT NULL,
    codigo_empresa  numeric(6)   NOT NULL,
    CONSTRAINT usuario_empresa_pk PRIMARY KEY (usuario, codigo_empresa),
    CONSTRAINT usuario_empresa_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa) ON DELETE CASCADE
);
COMMENT ON TABLE kolta.usuario_empresa IS 'Empresas permitidas ao usuário';

-- portaria_boletim_abate: null or 0 prints the first form layout, any other
-- value the second. The ordinance columns override the company's own.
CREATE TABLE IF NOT EXISTS kolta_pec.parametros (
    codigo_empresa                  numeric(6)  NOT NULL,
    portaria_boletim_abate          numeric(1),
    boletim_abate_portaria_cat      numeric(6),
    boletim_abate_portaria_cat_ano  numeric(4),
    CONSTRAINT parametros_pk PRIMARY KEY (codigo_empresa),
    CONSTRAINT parametros_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa) ON DELETE CASCADE
);
COMMENT ON TABLE kolta_pec.parametros IS 'Parâmetros da pecuária';
