/// An empty page for experiments: two pictures and a message line, and no way back.
#pragma once

#include "app/pages/settings_page.h"

namespace app {

class TestPage : public FormPage
{
    Q_OBJECT

public:
    explicit TestPage(Frame& frame);
};

} // namespace app
