// Items of a runtime script that give the next step its contents (sent before the step, applied by the
// runtime with it):
//
//   {"stepMeasures": [101, 102]}                           measurement ids the step adds
//   {"stepSelection": {"collection": 7, "items": ["A"]}}   selection items and their collection code
//   {"stepRows": {"collection": 0, "codes": ["R1", ""]}}   row codes of a dynamic table (and columns:
//   {"stepColumns": {...}}                                  the same form)
//   {"slots": ["1", "1", ...]}                             the value slots, as they are
//   {"faults": [{"kind": 1, "occurrence": 2, "presence": 1, "alternative": "", "code": "5021",
//                "fmi": "9", "info": [["01", "7"]]}]}      the value slots of a fault list (count, then
//                                                          per fault seven slots and two per information)
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace korvex::sim {

// The line of such an item; none when the object is not one of them. Throws std::runtime_error naming
// `donde` when it is one and is not valid.
std::optional<std::vector<std::string>> itemContenidoPaso(const QJsonObject& o, const QString& donde);

} // namespace korvex::sim
