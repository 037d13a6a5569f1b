#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrel {

// A report as the user reads it: its single-byte text decoded, the Greek
// letters' byte pairs (0x83 0xC6, 0x83 0xCA) as θ and μ, line ends as "\n";
// any other byte above 0x7F shows as U+FFFD.
QString DecodeReportText(const QByteArray& bytes);

// Whether `bytes` are a report that a run wrote: text whose first line
// that is not empty opens the operating conditions. A picture, a table or
// any other file is not.
bool IsReportText(const QByteArray& bytes);

// The indices of the summary lines (flow rate, coating thickness and its
// ratio, maximum pressure) among `lines`; none when the run did not get
// that far.
QList<int> SummaryLineIndices(const QStringList& lines);

}  // namespace vantrel
