#pragma once

#include "bulletin/model/SelecaoImpressao.h"

// The selection the browser hands over for a bulletin, read through Data_Base: the
// bulletin's row with its group's name and "NNN/AAAA", and its company's row from the
// browser's company list. The browser's choices keep their defaults.
bulletin::SelecaoImpressao SelecaoBoletim(double idBoletim);
