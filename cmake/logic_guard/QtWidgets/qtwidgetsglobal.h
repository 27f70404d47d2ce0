// Every Qt Widgets header includes this one first. Logic libraries see this
// folder ahead of Qt's own, so a widget header in logic code stops the build.
#error \
    "Qt Widgets header in a logic library: move the widget code to the subsystem's windows/ folder"
