// The control's one document writer (reports/widgets/writer), created by the session start and kept
// until the control is freed. The report builders and the technical-bulletin screen reach it here.
#pragma once

#include <memory>

namespace korvex {

class TgfXML;

// The writer of the running control; null when none is set.
TgfXML* gfXML();
// Sets (or, with null, releases) the writer.
void establecerGfXML(std::shared_ptr<TgfXML> instancia);

} // namespace korvex
