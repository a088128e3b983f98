/*
 * Builds the page from its markup and connects no handlers.
 */
#include "app/legacy/test_page.h"

#include "ui_test_page.h"

namespace app {

TestPage::TestPage(Frame& frame) : FormPage(frame, "txtStatus")
{
    Ui::TestPage().setupUi(this);
}

} // namespace app
