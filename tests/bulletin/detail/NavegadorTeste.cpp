/*
 * Builds one detail form over a cached, updatable bulletin query and opens it on a chosen row. The
 * constructor ties query, update statement and data source together and gives the form two
 * callbacks; altera then rereads the query, moves it to the bulletin and hands the row over.
 */
#include "tests/bulletin/detail/NavegadorTeste.h"

#include "platform/core/Errors.h"

NavegadorTeste::NavegadorTeste()
{
    MainTable.setDatabaseName(QStringLiteral("Data_Base"));
    MainTable.sql().setText(QStringLiteral("SELECT * FROM kolta_pec.boletim_abate WHERE codigo_empresa = 1"
                                           " ORDER BY data, numero"));
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    UPD_MainTable.modifySql().setText(QStringLiteral(
        "update kolta_pec.boletim_abate set saldo_proximo_boletim = :SALDO_PROXIMO_BOLETIM,"
        " qtde_saida_empe = :QTDE_SAIDA_EMPE, descricao_saida1 = :DESCRICAO_SAIDA1,"
        " quantidade_saida1 = :QUANTIDADE_SAIDA1, descricao_saida2 = :DESCRICAO_SAIDA2,"
        " quantidade_saida2 = :QUANTIDADE_SAIDA2 where id_boletim_abate = :OLD_ID_BOLETIM_ABATE"));
    DS_MainTable.setDataSet(&MainTable);
    F_BoletimAbateDetalhe = new TF_BoletimAbateDetalhe(this);
    F_BoletimAbateDetalhe->LigaBoletim(&DS_MainTable);
    F_BoletimAbateDetalhe->SelecaoNavegador = [] {
        bulletin::SelecaoImpressao s;
        s.empresa.setValue(QStringLiteral("CODIGO_EMPRESA"), 1.0);
        s.empresa.setValue(QStringLiteral("UF"), QStringLiteral("SP"));
        return s;
    };
    // Reads abatidos when called, so a test may set it after construction.
    F_BoletimAbateDetalhe->AbreAbatidos = [this](const bulletin::SelecaoImpressao &) { return abatidos; };
}

void NavegadorTeste::altera(int numero)
{
    // Closing first makes open run the select again, picking up rows changed on the server since
    // the last call.
    MainTable.close();
    MainTable.open();
    if (!MainTable.locate(QStringLiteral("NUMERO"), double(numero)))
        throw platform::Error(QStringLiteral("no bulletin %1").arg(numero));
    F_BoletimAbateDetalhe->AlteraRegistro(MainTable);
}
