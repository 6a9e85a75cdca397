-- Cattle purchasing: purchase orders and their items, receipts, and the
-- producers' invoices of an order with their lines by species.
-- tipo_abate: 'P' own slaughter, 'T' slaughter for a third party.
-- codigo_empresa on the tables below an order is the company of their order,
-- set and kept by the triggers of 47_empresa_compras.sql, so that the company
-- policies compare a column instead of looking up a parent for every row.

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_ordem_compra_gado;
CREATE TABLE IF NOT EXISTS kolta_pec.ordem_compra_gado (
    id_ordem_compra_gado  numeric(12)  NOT NULL DEFAULT nextval('kolta_pec.sq_ordem_compra_gado'),
    codigo_empresa        numeric(6)   NOT NULL,
    tipo_abate            varchar(1)   NOT NULL DEFAULT 'P' CHECK (tipo_abate IN ('P', 'T')),
    data_compra           date,
    data_abate            date,
    id_entidade           numeric(12),
    id_propriedade_rural  numeric(12),
    CONSTRAINT ordem_compra_gado_pk PRIMARY KEY (id_ordem_compra_gado),
    CONSTRAINT ordem_compra_gado_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa),
    CONSTRAINT ordem_compra_gado_entidade_fk FOREIGN KEY (id_entidade)
        REFERENCES kolta_ven.entidade (id_entidade),
    CONSTRAINT ordem_compra_gado_propriedade_fk FOREIGN KEY (id_propriedade_rural)
        REFERENCES kolta_pec.propriedade_rural (id_propriedade_rural)
);
COMMENT ON TABLE kolta_pec.ordem_compra_gado IS 'Ordens de compra de gado';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_item_ordem_compra_gado;
-- valor_pauta: tax-table value per head of the item.
CREATE TABLE IF NOT EXISTS kolta_pec.item_ordem_compra_gado (
    id_item_ordem_compra_gado  numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_item_ordem_compra_gado'),
    id_ordem_compra_gado       numeric(12)    NOT NULL,
    codigo_empresa             numeric(6)     NOT NULL,
    id_especie_gado            numeric(6)     NOT NULL,
    quantidade                 numeric(10)    NOT NULL DEFAULT 0,
    valor_unitario             numeric(15,4),
    valor_pauta                numeric(15,2),
    CONSTRAINT item_ordem_compra_gado_pk PRIMARY KEY (id_item_ordem_compra_gado),
    CONSTRAINT item_ordem_compra_gado_ordem_fk FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES kolta_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    CONSTRAINT item_ordem_compra_gado_especie_fk FOREIGN KEY (id_especie_gado)
        REFERENCES kolta_pec.especie_gado (id_especie_gado)
);
COMMENT ON TABLE kolta_pec.item_ordem_compra_gado IS 'Itens da ordem de compra de gado';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_recebimento_gado;
CREATE TABLE IF NOT EXISTS kolta_pec.recebimento_gado (
    id_recebimento_gado   numeric(12)   NOT NULL DEFAULT nextval('kolta_pec.sq_recebimento_gado'),
    id_ordem_compra_gado  numeric(12)   NOT NULL,
    codigo_empresa        numeric(6)    NOT NULL,
    data_recebimento      timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    quantidade            numeric(10),
    CONSTRAINT recebimento_gado_pk PRIMARY KEY (id_recebimento_gado),
    CONSTRAINT recebimento_gado_ordem_fk FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES kolta_pec.ordem_compra_gado (id_ordem_compra_gado)
);
COMMENT ON TABLE kolta_pec.recebimento_gado IS 'Recebimentos de gado';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_nota_fiscal_produtor;
CREATE TABLE IF NOT EXISTS kolta_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor      numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_nota_fiscal_produtor'),
    id_ordem_compra_gado         numeric(12)    NOT NULL,
    codigo_empresa               numeric(6)     NOT NULL,
    id_propriedade_rural         numeric(12)    NOT NULL,
    id_entidade                  numeric(12)    NOT NULL,
    numero_nota_fiscal_produtor  numeric(10)    NOT NULL,
    serie                        varchar(3),
    data_emissao                 date           NOT NULL,
    aliquota_icms                numeric(5,2)   NOT NULL DEFAULT 0,
    valor_total                  numeric(15,2)  NOT NULL DEFAULT 0,
    valor_icms                   numeric(15,2)  NOT NULL DEFAULT 0,
    CONSTRAINT nota_fiscal_produtor_pk PRIMARY KEY (id_nota_fiscal_produtor),
    CONSTRAINT nota_fiscal_produtor_ordem_fk FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES kolta_pec.ordem_compra_gado (id_ordem_compra_gado),
    CONSTRAINT nota_fiscal_produtor_propriedade_fk FOREIGN KEY (id_propriedade_rural)
        REFERENCES kolta_pec.propriedade_rural (id_propriedade_rural),
    CONSTRAINT nota_fiscal_produtor_entidade_fk FOREIGN KEY (id_entidade)
        REFERENCES kolta_ven.entidade (id_entidade)
);
COMMENT ON TABLE kolta_pec.nota_fiscal_produtor IS 'Notas fiscais de produtor';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_item_nota_fiscal_produtor;
CREATE TABLE IF NOT EXISTS kolta_pec.item_nota_fiscal_produtor (
    id_item_nota_fiscal_produtor  numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_item_nota_fiscal_produtor'),
    id_nota_fiscal_produtor       numeric(12)    NOT NULL,
    codigo_empresa                numeric(6)     NOT NULL,
    id_especie_gado               numeric(6)     NOT NULL,
    quantidade                    numeric(10)    NOT NULL DEFAULT 0,
    valor                         numeric(15,2)  NOT NULL DEFAULT 0,
    CONSTRAINT item_nota_fiscal_produtor_pk PRIMARY KEY (id_item_nota_fiscal_produtor),
    CONSTRAINT item_nota_fiscal_produtor_nota_fk FOREIGN KEY (id_nota_fiscal_produtor)
        REFERENCES kolta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor) ON DELETE CASCADE,
    CONSTRAINT item_nota_fiscal_produtor_especie_fk FOREIGN KEY (id_especie_gado)
        REFERENCES kolta_pec.especie_gado (id_especie_gado)
);
COMMENT ON TABLE kolta_pec.item_nota_fiscal_produtor IS 'Itens da nota fiscal de produtor';
