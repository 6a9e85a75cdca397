-- Registers the purchases rest on: business entities (producers) and
-- suppliers, species groups and species, producers' farms and the cattle price
-- table by species and state.

CREATE SEQUENCE IF NOT EXISTS kolta_ven.sq_entidade;
-- regime_especial: non-zero when the entity is under a special tax regime.
CREATE TABLE IF NOT EXISTS kolta_ven.entidade (
    id_entidade         numeric(12)   NOT NULL DEFAULT nextval('kolta_ven.sq_entidade'),
    nome                varchar(100)  NOT NULL,
    tipo_pessoa         varchar(1)    NOT NULL DEFAULT 'F' CHECK (tipo_pessoa IN ('F', 'J')),
    cpf_cnpj            varchar(18),
    inscricao_estadual  varchar(20),
    regime_especial     numeric(1)    NOT NULL DEFAULT 0,
    CONSTRAINT entidade_pk PRIMARY KEY (id_entidade)
);
COMMENT ON TABLE kolta_ven.entidade IS 'Entidades';

CREATE SEQUENCE IF NOT EXISTS kolta_mat.sq_fornecedor;
CREATE TABLE IF NOT EXISTS kolta_mat.fornecedor (
    codigo_fornecedor  numeric(12)  NOT NULL DEFAULT nextval('kolta_mat.sq_fornecedor'),
    id_entidade        numeric(12)  NOT NULL,
    CONSTRAINT fornecedor_pk PRIMARY KEY (codigo_fornecedor),
    CONSTRAINT fornecedor_entidade_fk FOREIGN KEY (id_entidade) REFERENCES kolta_ven.entidade (id_entidade)
);
COMMENT ON TABLE kolta_mat.fornecedor IS 'Fornecedores';

CREATE TABLE IF NOT EXISTS kolta_pec.grupo_especie (
    id_grupo_especie  numeric(6)   NOT NULL,
    descricao         varchar(30)  NOT NULL,
    CONSTRAINT grupo_especie_pk PRIMARY KEY (id_grupo_especie)
);
COMMENT ON TABLE kolta_pec.grupo_especie IS 'Grupos de espécie';

CREATE TABLE IF NOT EXISTS kolta_pec.especie_gado (
    id_especie_gado   numeric(6)   NOT NULL,
    descricao         varchar(30)  NOT NULL,
    id_grupo_especie  numeric(6)   NOT NULL,
    CONSTRAINT especie_gado_pk PRIMARY KEY (id_especie_gado),
    CONSTRAINT especie_gado_grupo_fk FOREIGN KEY (id_grupo_especie)
        REFERENCES kolta_pec.grupo_especie (id_grupo_especie)
);
COMMENT ON TABLE kolta_pec.especie_gado IS 'Espécies de gado';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_propriedade_rural;
CREATE TABLE IF NOT EXISTS kolta_pec.propriedade_rural (
    id_propriedade_rural  numeric(12)   NOT NULL DEFAULT nextval('kolta_pec.sq_propriedade_rural'),
    descricao             varchar(100)  NOT NULL,
    id_entidade           numeric(12)   NOT NULL,
    cep                   varchar(8)    NOT NULL,
    inscricao_estadual    varchar(20),
    CONSTRAINT propriedade_rural_pk PRIMARY KEY (id_propriedade_rural),
    CONSTRAINT propriedade_rural_entidade_fk FOREIGN KEY (id_entidade) REFERENCES kolta_ven.entidade (id_entidade),
    CONSTRAINT propriedade_rural_cep_fk FOREIGN KEY (cep) REFERENCES kolta_fin.cep (cep)
);
COMMENT ON TABLE kolta_pec.propriedade_rural IS 'Propriedades rurais';

-- One price per species and state: the statements join on both columns.
-- desconto_icms is a percentage.
CREATE TABLE IF NOT EXISTS kolta_pec.pauta_compra_gado (
    id_especie_gado  numeric(6)     NOT NULL,
    uf               varchar(2)     NOT NULL,
    valor_pauta      numeric(15,2)  NOT NULL DEFAULT 0,
    desconto_icms    numeric(5,2)   NOT NULL DEFAULT 0,
    CONSTRAINT pauta_compra_gado_pk PRIMARY KEY (id_especie_gado, uf),
    CONSTRAINT pauta_compra_gado_especie_fk FOREIGN KEY (id_especie_gado)
        REFERENCES kolta_pec.especie_gado (id_especie_gado),
    CONSTRAINT pauta_compra_gado_estado_fk FOREIGN KEY (uf) REFERENCES kolta_mat.estado (uf)
);
COMMENT ON TABLE kolta_pec.pauta_compra_gado IS 'Pauta de compra de gado';
