-- Slaughter bulletins and what hangs on them: the ICMS credit certificates and
-- the stored lines of the two form-layout printouts.
--
-- Deleting a bulletin deletes its certificates and both kinds of report lines
-- (ON DELETE CASCADE): they have no meaning without it, and the browser removes
-- a bulletin with one plain DELETE.
--
-- A bulletin is identified by (codigo_empresa, ano, numero, tipo_abate) - the
-- carried balance of the next bulletin is looked up that way - and a company has
-- at most one bulletin per day, species group and slaughter type. A null
-- tipo_abate counts as 'P' in both rules.
--
-- codigo_empresa on the certificates and both kinds of lines is their
-- bulletin's company, which triggers fill and keep (47_empresa_compras.sql), so
-- the company policies compare a column instead of looking the bulletin up.

CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_boletim_abate;
CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_boletim_abate_certificado;
CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_rel_boletim_abate;
CREATE SEQUENCE IF NOT EXISTS kolta_pec.sq_rel_demonstrativo_icms;

CREATE TABLE IF NOT EXISTS kolta_pec.boletim_abate (
    id_boletim_abate        numeric(12)   NOT NULL DEFAULT nextval('kolta_pec.sq_boletim_abate'),
    codigo_empresa          numeric(6)    NOT NULL,
    data                    date          NOT NULL,
    numero                  numeric(6)    NOT NULL,
    ano                     numeric(4)    NOT NULL,
    id_grupo_especie        numeric(6)    NOT NULL,
    agrupado_grupo_especie  numeric(1)    CHECK (agrupado_grupo_especie IN (0, 1)),
    tipo_abate              varchar(1)    CHECK (tipo_abate IN ('P', 'T')),
    qtde_saida_empe         numeric(10),
    descricao_saida1        varchar(60),
    quantidade_saida1       numeric(10),
    descricao_saida2        varchar(60),
    quantidade_saida2       numeric(10),
    saldo_proximo_boletim   numeric(12),
    observacao              text,
    CONSTRAINT boletim_abate_pk PRIMARY KEY (id_boletim_abate),
    CONSTRAINT boletim_abate_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa),
    CONSTRAINT boletim_abate_grupo_fk FOREIGN KEY (id_grupo_especie)
        REFERENCES kolta_pec.grupo_especie (id_grupo_especie)
);
COMMENT ON TABLE kolta_pec.boletim_abate IS 'Boletins de abate';

-- tipo: 1 credit used (section II), 0 credit for the graphic account (IV).
CREATE TABLE IF NOT EXISTS kolta_pec.boletim_abate_certificado (
    id_boletim_abate_certificado  numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_boletim_abate_certificado'),
    id_boletim_abate              numeric(12)    NOT NULL,
    codigo_empresa                numeric(6)     NOT NULL,
    numero_certificado            varchar(20),
    uf                            varchar(2),
    valor_credito                 numeric(15,2),
    tipo                          numeric(1)     NOT NULL CHECK (tipo IN (0, 1)),
    CONSTRAINT boletim_abate_certificado_pk PRIMARY KEY (id_boletim_abate_certificado),
    CONSTRAINT boletim_abate_certificado_boletim_fk FOREIGN KEY (id_boletim_abate)
        REFERENCES kolta_pec.boletim_abate (id_boletim_abate) ON DELETE CASCADE,
    CONSTRAINT boletim_abate_certificado_estado_fk FOREIGN KEY (uf)
        REFERENCES kolta_mat.estado (uf)
);
COMMENT ON TABLE kolta_pec.boletim_abate_certificado IS 'Certificados de crédito do boletim de abate';

-- localidade_uf: 'DE' cattle from the own state, 'FE' from another state.
CREATE TABLE IF NOT EXISTS kolta_pec.rel_boletim_abate (
    id_rel_boletim_abate     numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_rel_boletim_abate'),
    id_boletim_abate         numeric(12)    NOT NULL,
    codigo_empresa           numeric(6)     NOT NULL,
    localidade_uf            varchar(2)     CHECK (localidade_uf IN ('DE', 'FE')),
    descricao_especie_grupo  varchar(30),
    descricao_especie_gado   varchar(30),
    quantidade               numeric(12,2),
    valor_unitario           numeric(15,4),
    valor_total              numeric(15,2),
    peso                     numeric(15,3),
    valor_credito            numeric(15,2),
    CONSTRAINT rel_boletim_abate_pk PRIMARY KEY (id_rel_boletim_abate),
    CONSTRAINT rel_boletim_abate_boletim_fk FOREIGN KEY (id_boletim_abate)
        REFERENCES kolta_pec.boletim_abate (id_boletim_abate) ON DELETE CASCADE
);
COMMENT ON TABLE kolta_pec.rel_boletim_abate IS 'Linhas do relatório do boletim de abate';

CREATE TABLE IF NOT EXISTS kolta_pec.rel_demonstrativo_icms (
    id_rel_demonstrativo_icms  numeric(12)    NOT NULL DEFAULT nextval('kolta_pec.sq_rel_demonstrativo_icms'),
    id_boletim_abate           numeric(12)    NOT NULL,
    codigo_empresa             numeric(6)     NOT NULL,
    data_icms                  date,
    especie_icms               varchar(10),
    serie_icms                 varchar(5),
    documento_icms             text,
    cidade_icms                varchar(60),
    uf                         varchar(2),
    base_calculo               numeric(15,2),
    aliquota_icms              numeric(5,2),
    icms_pago                  numeric(15,2),
    numero_nfe                 numeric(10),
    serie                      varchar(3),
    valor_operacao             numeric(15,2),
    icms_incidente             numeric(15,2),
    conta_grafica              numeric(15,2),
    CONSTRAINT rel_demonstrativo_icms_pk PRIMARY KEY (id_rel_demonstrativo_icms),
    CONSTRAINT rel_demonstrativo_icms_boletim_fk FOREIGN KEY (id_boletim_abate)
        REFERENCES kolta_pec.boletim_abate (id_boletim_abate) ON DELETE CASCADE
);
COMMENT ON TABLE kolta_pec.rel_demonstrativo_icms IS 'Linhas do demonstrativo de crédito do ICMS';

-- A database made before the bulletin's rows carried their company gets the
-- column here; 47_empresa_compras.sql fills it and then requires it.
ALTER TABLE kolta_pec.boletim_abate_certificado ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE kolta_pec.rel_boletim_abate ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);
ALTER TABLE kolta_pec.rel_demonstrativo_icms ADD COLUMN IF NOT EXISTS codigo_empresa numeric(6);

-- One row per numbering series (company, year, slaughter type), locked by
-- whoever numbers or rebalances bulletins of it, through
-- pkg_boletim_abate.trava_serie only: the module's role can neither lock nor
-- write it, so no login holds a series of a company it may not work with.
CREATE TABLE IF NOT EXISTS kolta_pec.serie_boletim (
    codigo_empresa  numeric(6)  NOT NULL,
    ano             numeric(4)  NOT NULL,
    tipo_abate      varchar(1)  NOT NULL CHECK (tipo_abate IN ('P', 'T')),
    CONSTRAINT serie_boletim_pk PRIMARY KEY (codigo_empresa, ano, tipo_abate),
    CONSTRAINT serie_boletim_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES kolta_fis.empresa (codigo_empresa)
);
COMMENT ON TABLE kolta_pec.serie_boletim IS 'Séries de numeração dos boletins de abate';
