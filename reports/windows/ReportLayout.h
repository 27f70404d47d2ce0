// One report layout as the station uses it: created at first use and kept
// for the run; loaded by a show or the print operation (its command then runs
// against the work tables as they stand); unloaded when its preview closes or
// by its caller after printing, so that the next use loads it anew.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "core/state/shared_state.h"
#include "core/windows/window_id.h"
#include "print/engine/page.h"
#include "print/preview/ReportPreview.h"

namespace reports {

class ReportLayout : public QObject {
    Q_OBJECT
public:
    explicit ReportLayout(core::windows::WindowId id, core::SharedState& state);
    ~ReportLayout() override;

    core::windows::WindowId id() const { return id_; }
    bool isLoaded() const { return doc_.has_value(); }
    const print::Document* document() const { return doc_ ? &*doc_ : nullptr; }

    // Runs the command and lays the pages out; errors (db::DbError) reach the caller.
    void load();
    // Shows the preview: modal returns when the user closes it; a modeless
    // preview stays open and unloads the layout when it closes.
    void show(bool modal);
    print::ReportPreview* preview() const { return preview_; }
    // Prints every page with no dialog; false (with the reason in
    // lastMessage()) when there is no printer or the PDF cannot be written.
    bool printReport(const QString& houseName = QString());
    QString lastMessage() const { return lastMessage_; }
    // Jobs still running: printing spools the whole job before it returns.
    int asyncCount() const { return 0; }
    void unload();

private:
    core::windows::WindowId id_;
    core::SharedState& s_;
    std::optional<print::Document> doc_;
    std::optional<QString> depotName_;  // DataRnew's Label16, taken at its first use
    QPointer<print::ReportPreview> preview_;
    QString lastMessage_;
};

}  // namespace reports
