# Qt modules only this backend needs: none beyond what every build has (the control
# interface speaks over a named pipe of its own, not through Qt Network).
