-- relatorio_boletim_abate: fills the form-layout lines of a bulletin
-- (rel_boletim_abate) and commits. A bulletin that already has lines keeps
-- them: they may hold the user's corrections.
--
-- One line per locality and species: 'DE' cattle from farms in the company's
-- state, 'FE' from other states (see linhas_boletim for which invoice lines
-- count and how their values and credits are found).
--   quantidade      heads
--   valor_total     taxed value (ICMS base)
--   valor_unitario  taxed value per head, rounded to cents
--   peso            kilograms of whole carcass pieces
--   valor_credito   ICMS credit
-- Values and credits are the sums of the invoice lines' figures, each already
-- rounded to cents, so they add up to what the text-mode printout lists.
--
-- The day, company, species group and slaughter type are the bulletin's own
-- (a null type counts as 'P'), and so is the grouping when it was recorded:
-- the lines belong to that bulletin whatever the caller's screen shows. The
-- arguments serve for a bulletin that did not record its grouping and must
-- name the bulletin's company.
--
-- preenche_linhas_boletim does the work with its owner's rights, so that the
-- day's keys reach their indexes below the company policies; the bulletin it
-- finds must be of a company the login user may see.
CREATE OR REPLACE FUNCTION pkg_boletim_abate.preenche_linhas_boletim(
    p_boletim_abate double precision,
    p_codigo_empresa double precision,
    p_gerar_agrupado_grupo_especie double precision)
RETURNS void
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    b        kolta_pec.boletim_abate%ROWTYPE;
    v_uf     text;
BEGIN
    PERFORM pkg_boletim_abate.planejar_dia();
    b := pkg_boletim_abate.boletim_para_relatorio(p_boletim_abate, p_codigo_empresa);

    IF EXISTS (SELECT 1 FROM kolta_pec.rel_boletim_abate r
                WHERE r.id_boletim_abate = b.id_boletim_abate) THEN
        RETURN;
    END IF;

    SELECT e.uf INTO v_uf FROM kolta_fis.empresa e WHERE e.codigo_empresa = b.codigo_empresa;

    INSERT INTO kolta_pec.rel_boletim_abate
           (id_boletim_abate, localidade_uf, descricao_especie_grupo, descricao_especie_gado,
            quantidade, valor_unitario, valor_total, peso, valor_credito)
    SELECT b.id_boletim_abate, x.localidade_uf, left(x.descricao_grupo, 30), left(x.descricao_especie, 30),
           x.quantidade,
           CASE WHEN x.quantidade > 0 THEN round(x.valor_tributado / x.quantidade, 2) ELSE 0 END,
           x.valor_tributado,
           x.peso,
           x.valor_credito
      FROM (SELECT l.localidade_uf, l.descricao_grupo, l.descricao_especie,
                   sum(l.quantidade) AS quantidade,
                   sum(l.valor_tributado) AS valor_tributado,
                   coalesce(sum(l.peso), 0) AS peso,
                   sum(l.valor_credito) AS valor_credito
              FROM pkg_boletim_abate.linhas_boletim(
                       b.data, b.codigo_empresa, b.id_grupo_especie,
                       coalesce(b.agrupado_grupo_especie,
                                pkg_boletim_abate.agrupado(p_gerar_agrupado_grupo_especie)),
                       coalesce(b.tipo_abate, 'P'), v_uf) l
             GROUP BY l.localidade_uf, l.descricao_grupo, l.descricao_especie) x
     ORDER BY x.localidade_uf, x.descricao_grupo, x.descricao_especie;
END;
$$;
REVOKE EXECUTE ON FUNCTION pkg_boletim_abate.preenche_linhas_boletim(double precision, double precision, double precision)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_boletim_abate.preenche_linhas_boletim(double precision, double precision, double precision)
    TO kolta_user;

CREATE OR REPLACE PROCEDURE pkg_boletim_abate.relatorio_boletim_abate(
    p_boletim_abate double precision,
    p_data date,
    p_codigo_empresa double precision,
    p_grupo_especie double precision,
    p_gerar_agrupado_grupo_especie double precision,
    p_tipo_abate text)
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pkg_boletim_abate.preenche_linhas_boletim(p_boletim_abate, p_codigo_empresa,
                                                      p_gerar_agrupado_grupo_especie);
    COMMIT;
END;
$$;
