#pragma once

#include <QObject>

#include <array>

// The choices of the Options menu: the one place the program reads them
// from. The menu's check marks show them, and a click on a mark changes
// them. A new Options holds what a first start has.
class Options final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Options)

public:
    enum Option { ManageFavorites, TargetOnTop, LittleTarget, SaveOnExit };
    Q_ENUM(Option)

    explicit Options(QObject *parent = nullptr);

    bool isOn(Option option) const;
    // Signals changed only when the value is a new one.
    void set(Option option, bool on);

Q_SIGNALS:
    void changed(Options::Option option, bool on);

private:
    // In the order of Option.
    std::array<bool, SaveOnExit + 1> m_on{false, true, false, true};
};
