#include "ReportText.h"

namespace vantrel {

QString DecodeReportText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Behind the last byte stands 0, so an unfinished pair at the end becomes U+FFFD.
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (byte == 0x83 && (next == 0xC6 || next == 0xCA)) {
            text += next == 0xC6 ? QChar(0x03B8) : QChar(0x03BC);
            // Skips the pair's second byte, which would otherwise be decoded again.
            ++i;
        } else if (byte == '\r' && next == '\n') {
            // The line end is the LF that follows.
        } else if (byte < 0x80) {
            text += QChar(byte);
        } else {
            text += QChar(QChar::ReplacementCharacter);
        }
    }
    return text;
}

bool IsReportText(const QByteArray& bytes) {
    // A report opens with an empty line and then its first heading, which
    // the writer puts there before anything else.
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n')) ++start;
    static const QByteArray Heading("[OPERATING CONDITION]");
    if (bytes.mid(start, Heading.size()) != Heading) return false;
    // Text only: a NUL byte belongs to no report.
    return !bytes.contains('\0');
}

// The indices rise and none repeats. An opening must match in case and stand at the very start of
// its line.
QList<int> SummaryLineIndices(const QStringList& lines) {
    static const char* const Openings[] = {"Flow Rate Q", "Coating Thickness of Product", "Coating Thickness Ratio",
                                           "Maximum Pressure"};
    QList<int> found;
    for (int i = 0; i < lines.size(); ++i) {
        for (const char* opening : Openings) {
            if (lines[i].startsWith(QLatin1String(opening))) {
                found.append(i);
                break;
            }
        }
    }
    return found;
}

}  // namespace vantrel
