/*
 * Option values index one array, and a change is stored before it is signalled, so slots calling
 * isOn see it.
 */
#include "store/options.h"

Options::Options(QObject *parent)
    : QObject(parent)
{
}

bool Options::isOn(Option option) const
{
    return m_on[static_cast<size_t>(option)];
}

void Options::set(Option option, bool on)
{
    if (m_on[static_cast<size_t>(option)] == on)
        return;
    m_on[static_cast<size_t>(option)] = on;
    Q_EMIT changed(option, on);
}
