/*
 * Builds the monthly summary grid for one day and shows its document in a maximized preview
 * dialog; the grid is kept as a member, and VSFlexGrid1() reads it back.
 */
#include "reports/windows/Form11.h"

#include <QVBoxLayout>

#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "reports/layouts/report_layouts.h"
#include "reports/session/report_session.h"

namespace reports {

Form11::Form11(const SummaryDate& date, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("打印"));
    core::windows::setDecorations(this, {true, false, false, true});
    VSPrinter1 = new print::PreviewPane(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(VSPrinter1);
    core::windows::twips::resize(this, 15150, 10965);
    // Maximized after the twips resize, so that size is the one used when restored.
    setWindowState(Qt::WindowMaximized);
    Form_Load(date);
}

void Form11::Form_Load(const SummaryDate& date) {
    core::SharedState& s = core::shared();
    try {
        grid_ = summaryGrid(s, date.day);
    } catch (const db::DbError& e) {
        // Tables are closed here because summaryGrid did not finish; the document is still built,
        // from grid_ as it stood before the call.
        CloseReportTables(s);
        platform::msgBox(db::failureText(e));
    }
    VSPrinter1->setDocument(
        summaryDocument(grid_, managementDepotName(s), date.text, QDateTime::currentDateTime()));
}

}  // namespace reports
