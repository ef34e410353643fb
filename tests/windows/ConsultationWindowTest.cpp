// The consultation window as the user meets it: shown from the tray menu on today's
// appointments, a day chosen on the calendar, rows edited in the panel grid with keys.
#include "BoxAnswerer.h"
#include "WindowFixture.h"

namespace {

class ConsultationWindow : public WindowTest {};

TEST_F(ConsultationWindow, ShowsTodaysAppointmentsWithTheFocusOnSair) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("Dentista"));
    Add(At(2005, 7, 9, 10, 30), QStringLiteral("10:30"), QStringLiteral("amanhã"));
    Tfrm_AgendaPessoalConsulta* form = ShowConsultation();
    EXPECT_TRUE(WaitFocused(form->btSair));
    ASSERT_EQ(form->ADOagenda->RecordCount(), 1);
    EXPECT_EQ(form->ADOagendaObs->AsString(), QStringLiteral("Dentista"));
}

}  // namespace
