// The registry of menu ids that tear off into toolbars. Declared with its registration;
// the toolbars and menus component completes it.
#pragma once

#include <afx.h>

class CQVTPTearOffRegistry : public CObject
{
public:
    // The constructor registers the registry process-wide, the destructor clears that.
    CQVTPTearOffRegistry();
    ~CQVTPTearOffRegistry() override;
};

// The tear-off registry, or null: nothing in the system creates one.
extern CQVTPTearOffRegistry* g_pQVTPTearOffRegistry;
