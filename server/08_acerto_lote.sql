-- Settlements of purchases (kolta_pec.acerto) with their entry invoices and
-- slaughter lots, and the lots' weights by invoice species.
-- acerto.cancelado: 1 cancelled. icms_origem: ICMS paid in the state of origin,
-- with the document of that payment (data_icms ... serie_icms).
-- acerto_nota_fiscal.tipo_nota: 'C' marks a complement invoice of the settlement.
-- codigo_empresa on every table here is the company of the row it hangs on,
-- set and kept by the triggers of 47_empresa_compras.sql, so that the company
-- policies compare a column instead of looking up a parent for every row.

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_acerto;
CREATE TABLE IF NOT EXISTS kolta_pec.acerto (
    id_acerto             numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_acerto'),
    id_ordem_compra_gado  numeric(12)    NOT NULL,
    codigo_empresa        numeric(6)     NOT NULL,
    data_acerto           date,
    cancelado             numeric(1)     NOT NULL DEFAULT 0 CHECK (cancelado IN (0, 1)),
    valor_bruto           numeric(15,2)  NOT NULL DEFAULT 0,
    icms_origem           numeric(15,2)  NOT NULL DEFAULT 0,
    data_icms             date,
    cidade_icms           varchar(60),
    especie_icms          varchar(10),
    documento_icms        text,
    serie_icms            varchar(5),
    CONSTRAINT acerto_pk PRIMARY KEY (id_acerto),
    CONSTRAINT acerto_ordem_fk FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES kolta_pec.ordem_compra_gado (id_ordem_compra_gado)
);
COMMENT ON TABLE kolta_pec.acerto IS 'Acertos de compra de gado';

CREATE TABLE IF NOT EXISTS kolta_pec.acerto_nota_fiscal (
    id_acerto                numeric(12)  NOT NULL,
    codigo_empresa           numeric(6)   NOT NULL,
    sequencial_nota_entrada  numeric(12)  NOT NULL,
    tipo_nota                varchar(1)   NOT NULL DEFAULT 'N',
    CONSTRAINT acerto_nota_fiscal_pk PRIMARY KEY (id_acerto, sequencial_nota_entrada),
    CONSTRAINT acerto_nota_fiscal_acerto_fk FOREIGN KEY (id_acerto)
        REFERENCES kolta_pec.acerto (id_acerto) ON DELETE CASCADE,
    CONSTRAINT acerto_nota_fiscal_nota_fk FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES kolta_mat.nota_entrada (sequencial_nota_entrada)
);
COMMENT ON TABLE kolta_pec.acerto_nota_fiscal IS 'Notas fiscais do acerto';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_lote_abate;
CREATE TABLE IF NOT EXISTS kolta_pec.lote_abate (
    id_lote_abate         numeric(12)  NOT NULL DEFAULT nextval('kolta_pec.sq_lote_abate'),
    id_ordem_compra_gado  numeric(12)  NOT NULL,
    codigo_empresa        numeric(6)   NOT NULL,
    numero_lote           numeric(10),
    data_abate            date,
    CONSTRAINT lote_abate_pk PRIMARY KEY (id_lote_abate),
    CONSTRAINT lote_abate_ordem_fk FOREIGN KEY (id_ordem_compra_gado)
        REFERENCES kolta_pec.ordem_compra_gado (id_ordem_compra_gado)
);
COMMENT ON TABLE kolta_pec.lote_abate IS 'Lotes de abate';

CREATE TABLE IF NOT EXISTS kolta_pec.acerto_lote (
    id_acerto       numeric(12)  NOT NULL,
    codigo_empresa  numeric(6)   NOT NULL,
    id_lote_abate   numeric(12)  NOT NULL,
    CONSTRAINT acerto_lote_pk PRIMARY KEY (id_acerto, id_lote_abate),
    CONSTRAINT acerto_lote_acerto_fk FOREIGN KEY (id_acerto)
        REFERENCES kolta_pec.acerto (id_acerto) ON DELETE CASCADE,
    CONSTRAINT acerto_lote_lote_fk FOREIGN KEY (id_lote_abate)
        REFERENCES kolta_pec.lote_abate (id_lote_abate)
);
COMMENT ON TABLE kolta_pec.acerto_lote IS 'Lotes do acerto';

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_lote_abate_preco;
-- peso: kilograms of whole carcass pieces of the lot for one invoice species.
CREATE TABLE IF NOT EXISTS kolta_pec.lote_abate_preco (
    id_lote_abate_preco   numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_lote_abate_preco'),
    id_lote_abate         numeric(12)    NOT NULL,
    codigo_empresa        numeric(6)     NOT NULL,
    id_especie_gado_nota  numeric(6)     NOT NULL,
    quantidade            numeric(10),
    peso                  numeric(15,3)  NOT NULL DEFAULT 0,
    preco_arroba          numeric(15,2),
    CONSTRAINT lote_abate_preco_pk PRIMARY KEY (id_lote_abate_preco),
    CONSTRAINT lote_abate_preco_lote_fk FOREIGN KEY (id_lote_abate)
        REFERENCES kolta_pec.lote_abate (id_lote_abate) ON DELETE CASCADE,
    CONSTRAINT lote_abate_preco_especie_fk FOREIGN KEY (id_especie_gado_nota)
        REFERENCES kolta_pec.especie_gado (id_especie_gado)
);
COMMENT ON TABLE kolta_pec.lote_abate_preco IS 'Pesos do lote de abate por espécie';

-- A database made before the company column existed gets it here, on every
-- table of 06 to 08 that carries it; 47_empresa_compras.sql fills it from the
-- parents and makes it required. Quiet on a database that has it.
DO $$
DECLARE
    v_tabela regclass;
BEGIN
    FOREACH v_tabela IN ARRAY ARRAY[
        'kolta_pec.item_ordem_compra_gado', 'kolta_pec.recebimento_gado', 'kolta_pec.nota_fiscal_produtor',
        'kolta_pec.item_nota_fiscal_produtor', 'kolta_pec.item_especie_nota', 'kolta_mat.tributacao_entrada',
        'kolta_pec.acerto', 'kolta_pec.acerto_nota_fiscal', 'kolta_pec.lote_abate', 'kolta_pec.acerto_lote',
        'kolta_pec.lote_abate_preco']::regclass[]
    LOOP
        IF NOT EXISTS (SELECT 1
                         FROM pg_catalog.pg_attribute a
                        WHERE a.attrelid = v_tabela AND a.attname = 'codigo_empresa' AND NOT a.attisdropped) THEN
            EXECUTE format('ALTER TABLE %s ADD COLUMN codigo_empresa numeric(6)', v_tabela);
        END IF;
    END LOOP;
END;
$$;
