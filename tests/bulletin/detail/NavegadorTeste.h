#pragma once

// What the bulletin browser gives the detail, for the tests and the screenshot: its
// bulletin list of company 1 on Data_Base, written back through its update
// statement, its choices, and the one detail form it creates.
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QWidget>

struct NavegadorTeste : QWidget {
    NavegadorTeste();

    platform::Query MainTable;
    platform::UpdateSql UPD_MainTable;
    platform::DataSource DS_MainTable;
    TF_BoletimAbateDetalhe *F_BoletimAbateDetalhe;
    double abatidos = 0; // what its lists of the day's entry-invoice lines total

    // Reloads the list and opens the detail on bulletin `numero`.
    void altera(int numero);
};
