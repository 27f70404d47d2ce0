// What a gather round delivered, told by its events: which of the units asked
// for sent their data, and why the others did not. The round is a success
// only when every one of them delivered.
#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

namespace zedacli {

class GatherAccount {
public:
    explicit GatherAccount(QList<int> asked) : asked_(std::move(asked)) {}

    // One event of the round, `unit` the control's WorkFJ as it came.
    void note(int event, int unit);

    // The exit status: 0 when every unit asked for delivered its data, else
    // the code of the last failure that concerns one that did not.
    int status() const;

    // The units not read and why, in the keeper's words ("没有读到数据：分机
    // 1（接收数据校验错）；分机 2、3（分机不可用）"); "" when every one was.
    QString notReadLine() const;

private:
    // The last failure that concerns `unit`: its own or the round's.
    int lastFailureOf(int unit) const;

    QList<int> asked_;
    QSet<int> delivered_;
    // Failures in the order they came; unit 0 for one of the whole round.
    QList<QPair<int, int>> failures_;
};

}  // namespace zedacli
