/* The checks every linked consumer runs through the DLL it was linked to. */
#ifndef JORVEL_CONSUMER_CHECKS_H
#define JORVEL_CONSUMER_CHECKS_H

/* 0 when all pass, else the source line of the first check that failed. */
int jorvel_consumer_checks(void);

#endif
