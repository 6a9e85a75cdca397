-- States, cities and postal codes (kolta_mat.estado, kolta_fin.cidade,
-- kolta_fin.cep). The origin of a producer's cattle is the state of the city of
-- the farm's postal code; estado.codigo_regiao_uf = 'DE' marks the plant's own
-- state, 'FE' any other.

CREATE TABLE IF NOT EXISTS kolta_mat.estado (
    uf                varchar(2)   NOT NULL,
    descricao         varchar(40)  NOT NULL,
    codigo_regiao_uf  varchar(2)   CHECK (codigo_regiao_uf IN ('DE', 'FE')),
    codigo_ibge       numeric(2),
    CONSTRAINT estado_pk PRIMARY KEY (uf)
);
COMMENT ON TABLE kolta_mat.estado IS 'Estados';

CREATE SEQUENCE IF NOT EXISTS kolta_fin.sq_cidade;
CREATE TABLE IF NOT EXISTS kolta_fin.cidade (
    id_cidade    numeric(12)  NOT NULL DEFAULT nextval('kolta_fin.sq_cidade'),
    descricao    varchar(60)  NOT NULL,
    uf           varchar(2)   NOT NULL,
    codigo_ibge  numeric(7),
    CONSTRAINT cidade_pk PRIMARY KEY (id_cidade),
    CONSTRAINT cidade_estado_fk FOREIGN KEY (uf) REFERENCES kolta_mat.estado (uf)
);
COMMENT ON TABLE kolta_fin.cidade IS 'Cidades';

CREATE TABLE IF NOT EXISTS kolta_fin.cep (
    cep            varchar(8)    NOT NULL CHECK (cep ~ '^[0-9]{8}$'),
    codigo_cidade  numeric(12)   NOT NULL,
    logradouro     varchar(100),
    bairro         varchar(60),
    CONSTRAINT cep_pk PRIMARY KEY (cep),
    CONSTRAINT cep_cidade_fk FOREIGN KEY (codigo_cidade) REFERENCES kolta_fin.cidade (id_cidade)
);
COMMENT ON TABLE kolta_fin.cep IS 'CEPs';
