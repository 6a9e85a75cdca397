-- Indexes for the lookups the module and the bulletin procedures make: by day
-- and company, by order, by invoice and by bulletin. Keys of the primary keys
-- are not repeated.
--
-- Entry invoices are looked up by issue day: statements compare
-- CAST(data_emissao AS date) (or data_emissao::date), the expression indexed.

-- bulletins: the browser's list by company and day range; uniqueness as stated
-- in 09_boletim_abate.sql.
CREATE UNIQUE INDEX IF NOT EXISTS boletim_abate_dia_uk
    ON kolta_pec.boletim_abate (codigo_empresa, data, id_grupo_especie, (coalesce(tipo_abate, 'P')));
CREATE UNIQUE INDEX IF NOT EXISTS boletim_abate_numero_uk
    ON kolta_pec.boletim_abate (codigo_empresa, ano, numero, (coalesce(tipo_abate, 'P')));
-- previous bulletin by number and year.
CREATE INDEX IF NOT EXISTS boletim_abate_ano_numero_ix
    ON kolta_pec.boletim_abate (ano, numero);
-- previous bulletin of a company and species group by identifier.
CREATE INDEX IF NOT EXISTS boletim_abate_grupo_ix
    ON kolta_pec.boletim_abate (codigo_empresa, id_grupo_especie, id_boletim_abate);

CREATE INDEX IF NOT EXISTS boletim_abate_certificado_boletim_ix
    ON kolta_pec.boletim_abate_certificado (id_boletim_abate, tipo);
CREATE INDEX IF NOT EXISTS rel_boletim_abate_boletim_ix
    ON kolta_pec.rel_boletim_abate (id_boletim_abate, localidade_uf);
CREATE INDEX IF NOT EXISTS rel_demonstrativo_icms_boletim_ix
    ON kolta_pec.rel_demonstrativo_icms (id_boletim_abate, numero_nfe);

-- purchasing
CREATE INDEX IF NOT EXISTS ordem_compra_gado_abate_ix
    ON kolta_pec.ordem_compra_gado (data_abate, codigo_empresa, tipo_abate);
CREATE INDEX IF NOT EXISTS item_ordem_compra_gado_ordem_ix
    ON kolta_pec.item_ordem_compra_gado (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem_ix
    ON kolta_pec.recebimento_gado (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS nota_fiscal_produtor_ordem_ix
    ON kolta_pec.nota_fiscal_produtor (id_ordem_compra_gado, id_entidade, id_propriedade_rural);
CREATE INDEX IF NOT EXISTS item_nota_fiscal_produtor_nota_ix
    ON kolta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

-- entry invoices
CREATE INDEX IF NOT EXISTS nota_entrada_dia_ix
    ON kolta_mat.nota_entrada ((CAST(data_emissao AS date)), codigo_empresa);
CREATE INDEX IF NOT EXISTS nota_entrada_fornecedor_ix
    ON kolta_mat.nota_entrada (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS nota_entrada_origem_ix
    ON kolta_mat.nota_entrada (sequencial_nota_origem) WHERE sequencial_nota_origem IS NOT NULL;
CREATE INDEX IF NOT EXISTS item_especie_nota_nota_ix
    ON kolta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado);

-- settlements and lots
CREATE INDEX IF NOT EXISTS acerto_ordem_ix
    ON kolta_pec.acerto (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS acerto_nota_fiscal_nota_ix
    ON kolta_pec.acerto_nota_fiscal (sequencial_nota_entrada);
CREATE INDEX IF NOT EXISTS lote_abate_ordem_ix
    ON kolta_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS acerto_lote_lote_ix
    ON kolta_pec.acerto_lote (id_lote_abate);
CREATE INDEX IF NOT EXISTS lote_abate_preco_lote_ix
    ON kolta_pec.lote_abate_preco (id_lote_abate, id_especie_gado_nota);

-- registers
CREATE INDEX IF NOT EXISTS cidade_uf_ix ON kolta_fin.cidade (uf);
CREATE INDEX IF NOT EXISTS cep_cidade_ix ON kolta_fin.cep (codigo_cidade);
CREATE INDEX IF NOT EXISTS propriedade_rural_cep_ix ON kolta_pec.propriedade_rural (cep);
CREATE INDEX IF NOT EXISTS propriedade_rural_entidade_ix ON kolta_pec.propriedade_rural (id_entidade);
CREATE INDEX IF NOT EXISTS fornecedor_entidade_ix ON kolta_mat.fornecedor (id_entidade);
CREATE INDEX IF NOT EXISTS especie_gado_grupo_ix ON kolta_pec.especie_gado (id_grupo_especie);
