-- One purchase slaughtered on a day: its order with a receipt, one entry invoice of
-- one species line, the settlement, the lot with its weight and, when a value is
-- given, one producer's invoice of that species.
CREATE SCHEMA IF NOT EXISTS fixture;
CREATE OR REPLACE PROCEDURE fixture.compra(p_dia date, p_fazenda numeric, p_qtde numeric, p_valor numeric,
                                           p_aliquota numeric, p_peso numeric,
                                           p_nfp_valor numeric DEFAULT NULL, p_nfp_aliquota numeric DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    v_entidade numeric;
    v_ordem    numeric;
    v_nota     numeric := nextval('kolta_mat.sq_nota_entrada');
    v_acerto   numeric;
    v_lote     numeric;
    v_nfp      numeric;
BEGIN
    SELECT id_entidade INTO v_entidade FROM kolta_pec.propriedade_rural WHERE id_propriedade_rural = p_fazenda;
    INSERT INTO kolta_pec.ordem_compra_gado (codigo_empresa, tipo_abate, data_compra, data_abate, id_entidade,
                                             id_propriedade_rural)
    VALUES (1, 'P', p_dia - 2, p_dia, v_entidade, p_fazenda) RETURNING id_ordem_compra_gado INTO v_ordem;
    INSERT INTO kolta_pec.recebimento_gado (id_ordem_compra_gado, data_recebimento, quantidade)
    VALUES (v_ordem, p_dia - 1, p_qtde);
    INSERT INTO kolta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, data_emissao,
                                        aliquota_icms, id_propriedade_rural, codigo_fornecedor, complemento, valor_total)
    VALUES (v_nota, 1, v_nota, '1', p_dia + time '08:00', p_aliquota, p_fazenda, v_entidade, 0, p_valor);
    INSERT INTO kolta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado, quantidade, valor_unitario,
                                             valor_total, aliquota_icms)
    VALUES (v_nota, 1, p_qtde, round(p_valor / p_qtde, 4), p_valor, p_aliquota);
    INSERT INTO kolta_pec.acerto (id_ordem_compra_gado, data_acerto, cancelado, valor_bruto, icms_origem)
    VALUES (v_ordem, p_dia, 0, p_valor, 0) RETURNING id_acerto INTO v_acerto;
    INSERT INTO kolta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES (v_acerto, v_nota, 'N');
    INSERT INTO kolta_pec.lote_abate (id_ordem_compra_gado, numero_lote, data_abate)
    VALUES (v_ordem, 1, p_dia) RETURNING id_lote_abate INTO v_lote;
    INSERT INTO kolta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (v_acerto, v_lote);
    INSERT INTO kolta_pec.lote_abate_preco (id_lote_abate, id_especie_gado_nota, quantidade, peso, preco_arroba)
    VALUES (v_lote, 1, p_qtde, p_peso, 300);
    IF p_nfp_valor IS NOT NULL THEN
        INSERT INTO kolta_pec.nota_fiscal_produtor (id_ordem_compra_gado, id_propriedade_rural, id_entidade,
                                                    numero_nota_fiscal_produtor, serie, data_emissao, aliquota_icms,
                                                    valor_total, valor_icms)
        VALUES (v_ordem, p_fazenda, v_entidade, 90000 + v_ordem, '1', p_dia - 2, p_nfp_aliquota, p_nfp_valor,
                round(p_nfp_valor * p_nfp_aliquota / 100, 2))
        RETURNING id_nota_fiscal_produtor INTO v_nfp;
        INSERT INTO kolta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
        VALUES (v_nfp, 1, p_qtde, p_nfp_valor);
    END IF;
END $$;
