-- The company's entry invoices for the cattle (kolta_mat.nota_entrada), their
-- lines by species (kolta_pec.item_especie_nota) and their taxes
-- (kolta_mat.tributacao_entrada, codigo_tipo_imposto 1 = ICMS).
-- complemento: 0 ordinary invoice, 1 complement invoice (sequencial_nota_origem
-- names the invoice it complements). tipo: null for the invoices a bulletin
-- counts; any other value marks invoices kept out of it (e.g. 'DV' returns).
-- data_emissao holds the issue time as well, so it is a timestamp.
-- codigo_empresa on an invoice's lines and taxes is the company of the invoice,
-- set and kept by the triggers of 47_empresa_compras.sql, so that the company
-- policies compare a column instead of looking up a parent for every row.

CREATE SEQUENCE IF NOT EXISTS kolta_mat.sq_nota_entrada;
CREATE TABLE IF NOT EXISTS kolta_mat.nota_entrada (
    sequencial_nota_entrada  numeric(12)    NOT NULL DEFAULT nextval('kolta_mat.sq_nota_entrada'),
    codigo_empresa           numeric(6)     NOT NULL,
    nota_entrada             numeric(10)    NOT NULL,
    serie                    varchar(3),
    data_emissao             timestamp(0)   NOT NULL,
    aliquota_icms            numeric(5,2)   NOT NULL DEFAULT 0,
    id_propriedade_rural     numeric(12),
    codigo_fornecedor        numeric(12)    NOT NULL,
    complemento              numeric(1)     NOT NULL DEFAULT 0 CHECK (complemento IN (0, 1)),
    sequencial_nota_origem   numeric(12),
    tipo                     varchar(2),
    valor_total              numeric(15,2)  NOT NULL DEFAULT 0,
    CONSTRAINT nota_entrada_pk PRIMARY KEY (sequencial_nota_entrada),
    CONSTRAINT nota_entrada_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa),
    CONSTRAINT nota_entrada_propriedade_fk FOREIGN KEY (id_propriedade_rural)
        REFERENCES kolta_pec.propriedade_rural (id_propriedade_rural),
    CONSTRAINT nota_entrada_fornecedor_fk FOREIGN KEY (codigo_fornecedor)
        REFERENCES kolta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT nota_entrada_origem_fk FOREIGN KEY (sequencial_nota_origem)
        REFERENCES kolta_mat.nota_entrada (sequencial_nota_entrada)
);
COMMENT ON TABLE kolta_mat.nota_entrada IS 'Notas fiscais de entrada';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_item_especie_nota;
CREATE TABLE IF NOT EXISTS kolta_pec.item_especie_nota (
    id_item_especie_nota     numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_item_especie_nota'),
    sequencial_nota_entrada  numeric(12)    NOT NULL,
    codigo_empresa           numeric(6)     NOT NULL,
    id_especie_gado          numeric(6)     NOT NULL,
    quantidade               numeric(10)    NOT NULL DEFAULT 0,
    valor_unitario           numeric(15,4)  NOT NULL DEFAULT 0,
    valor_total              numeric(15,2)  NOT NULL DEFAULT 0,
    aliquota_icms            numeric(5,2)   NOT NULL DEFAULT 0,
    CONSTRAINT item_especie_nota_pk PRIMARY KEY (id_item_especie_nota),
    CONSTRAINT item_especie_nota_nota_fk FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES kolta_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE,
    CONSTRAINT item_especie_nota_especie_fk FOREIGN KEY (id_especie_gado)
        REFERENCES kolta_pec.especie_gado (id_especie_gado)
);
COMMENT ON TABLE kolta_pec.item_especie_nota IS 'Itens por espécie da nota de entrada';

CREATE TABLE IF NOT EXISTS kolta_mat.tributacao_entrada (
    sequencial_nota_entrada  numeric(12)    NOT NULL,
    codigo_empresa           numeric(6)     NOT NULL,
    codigo_tipo_imposto      numeric(3)     NOT NULL,
    base_calculo             numeric(15,2)  NOT NULL DEFAULT 0,
    aliquota                 numeric(5,2)   NOT NULL DEFAULT 0,
    valor_imposto            numeric(15,2)  NOT NULL DEFAULT 0,
    imposto_creditado        numeric(15,2)  NOT NULL DEFAULT 0,
    CONSTRAINT tributacao_entrada_pk PRIMARY KEY (sequencial_nota_entrada, codigo_tipo_imposto),
    CONSTRAINT tributacao_entrada_nota_fk FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES kolta_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE
);
COMMENT ON TABLE kolta_mat.tributacao_entrada IS 'Tributação da nota de entrada';
