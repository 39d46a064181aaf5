module jorvelprobe

go 1.18

require jorvelapi v0.0.0

replace jorvelapi => ../../../bindings/go
