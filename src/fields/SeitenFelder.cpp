#include "fields/SeitenFelder.h"

#include "fields/FeldBild.h"
#include "fields/FeldForm.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldLinie.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldNotizen.h"
#include "fields/FeldObjekt.h"
#include "fields/FeldRahmen.h"
#include "fields/FeldShape.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/OPV_FeldStrichcode.h"

namespace opv {

void RegisterSeitenFelder()
{
    RegisterFeldBild();
    RegisterFeldLinie();
    RegisterFeldForm();
    RegisterFeldGrafik();
    RegisterFeldObjekt();
    RegisterFeldNotizen();
    RegisterFeldShape();
    RegisterFeldMengenText();
    RegisterFeldGrafikText();
    RegisterFeldKalBilder();
    RegisterFeldStrichcode();
    RegisterFeldRahmen();
}

} // namespace opv
