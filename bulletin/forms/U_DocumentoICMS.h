#pragma once

#include "framework/C_Filter5.h"

namespace platform {
class DataMemo;
class DataSource;
class LangComponent;
}

// "Número": the whole document text of the demonstrative line current in the lines
// editor. "&OK" leaves the text in the line, to be saved with its next post;
// "&Cancela" drops every unsaved change of the line and reads the lines again.
class TF_DocumentoICMS : public TFilter5 {
    Q_OBJECT
public:
    // `DS_RelDemonstICMS`: the lines editor's data source.
    explicit TF_DocumentoICMS(platform::DataSource &DS_RelDemonstICMS, QWidget *parent = nullptr);

    platform::DataMemo *DBMemo1;
    platform::LangComponent *siLang_F_DocumentoICMS;

    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    platform::DataSource &m_linhas;
};
