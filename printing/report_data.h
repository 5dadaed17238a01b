#pragma once
// The document commands: each of Command1 .. Command14 reads one stored document,
// its lines joined to their header, in one statement with bound parameters, and
// hands it over grouped: one group per header (normally exactly one) with its lines.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace printing {

// One document: the header values the layout prints outside its line section
// (with "Aggregate1", the sum of the lines' amounts, where the command totals), the
// company's own lines (name and address), and its lines. Keys are column names in lower case.
struct ReportGroup {
    QVariantMap fields;
    std::vector<QVariantMap> lines;
};

struct ReportData {
    int command = 0;
    std::vector<ReportGroup> groups;
    QVariantMap company; // the company record's letterhead lines (company::letterheadLines())
    bool isEmpty() const { return groups.empty(); }
};

// What a command reads, for tests and for checking the layouts against it.
struct CommandInfo {
    int number = 0;
    QStringList lineColumns;  // names the line section can show
    QStringList groupColumns; // names the group sections can show (with Aggregate1)
    int parameterCount = 0;
};
const CommandInfo* commandInfo(int command);

class DataEnvironment2 {
public:
    // Runs command `command` (1..14) with its parameters in order: the document number
    // and, for gate passes, the gate-pass type text twice (header, lines). Reads the
    // program's own connection. Throws db::Error when the database refuses.
    static ReportData run(int command, const QVariantList& params);
};

} // namespace printing
