/*
 * One Forms record for the whole run, made at first call.
 */
#include "ui/forms.h"

Forms& forms()
{
    static Forms windows;
    return windows;
}
