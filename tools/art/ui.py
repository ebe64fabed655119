def build(emit):
    pass
