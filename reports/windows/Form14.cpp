#include "reports/windows/Form14.h"

#include <QVBoxLayout>

#include "core/state/silo_display_labels.h"
#include "core/windows/twips_builders.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "reports/silo/silo_report.h"

namespace reports {

// Builds the silo report once at construction, from the shared state and the silo display's labels
// 8, 9 and 10, and shows it in a modeless preview placed at the screen's top-left; Form_Load can
// be called again to rebuild it.
Form14::Form14(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("筒仓打印"));
    setModal(false);
    VSPrinter1 = new print::PreviewPane(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(VSPrinter1);
    core::windows::twips::resize(this, 11760, 10515);
    Form_Load();
}

void Form14::Form_Load() {
    core::SharedState& s = core::shared();
    // Form_Load also moves the window back to the top-left each time it is called.
    move(0, 0);
    try {
        const auto& shown = s.section<core::SiloDisplayLabels>();
        print::Document doc = siloDocument(s, {shown.label(8), shown.label(9), shown.label(10)});
        VSPrinter1->setDocument(std::move(doc));
    } catch (const db::DbError& e) {
        // The preview keeps whatever document it had before; none is set on failure.
        platform::msgBox(db::failureText(e));
    }
}

}  // namespace reports
