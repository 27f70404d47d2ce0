// The report window "打印" of the monthly summary: built in its load for one
// day, it shows the document (title block, date line, the storehouse grid)
// in its preview, from which the keeper pages, zooms and prints.
#pragma once

#include <QDialog>

#include "print/engine/grid_model.h"
#include "print/preview/PreviewPane.h"
#include "reports/summary/summary_report.h"

namespace reports {

// What the slot hands a new report: its day and the date window it opens over.
struct Form11Variables {
    SummaryDate date;
    QWidget* parent = nullptr;
};

class Form11 : public QDialog {
    Q_OBJECT
public:
    explicit Form11(const SummaryDate& date, QWidget* parent = nullptr);
    explicit Form11(Form11Variables& vars) : Form11(vars.date, vars.parent) {}

    print::PreviewPane* VSPrinter1;
    const print::GridModel& VSFlexGrid1() const { return grid_; }

private:
    void Form_Load(const SummaryDate& date);

    print::GridModel grid_;
};

}  // namespace reports
