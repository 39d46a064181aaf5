module jorvelapi

go 1.18
